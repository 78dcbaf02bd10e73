#include "game/abilities/SnakeFireBreath.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"

void SnakeFireBreath::Start() {
    if (GameCore* core = GameCore::instance) {
        strengthAtt = core->strengthAttribute;
        if (!sharkMouth && core->playerController) sharkMouth = core->playerController->sharkMouth;
    }
}

void SnakeFireBreath::Activate() {
    bActivated = true;
    if (fireFlame) fireFlame->Play();
}

void SnakeFireBreath::Deactivate() {
    bActivated = false;
    if (fireFlame) fireFlame->Stop();
}

void SnakeFireBreath::Volume(glm::vec3& centre, glm::vec3& halfExtents) const {
    centre = transform().position();
    halfExtents = transform().lossyScale() * 0.5f;
    const float length = glm::length(halfExtents);
    if (length > maxMag && length > 0) halfExtents *= maxMag / length;
}

void SnakeFireBreath::PhysicsStep() {
    if (!bActivated) return;
    glm::vec3 centre, half;
    Volume(centre, half);
    col = scene().System<PhysicsWorld>().OverlapBox(centre, half, glm::quat(1, 0, 0, 0), m_LayerMask);
    for (Collider* c : col) {
        if (MiniBossController* mini = MiniBossOn(c->gameObject)) {
            // A mini-boss keeps its own scripted movement: it is only hurt.
            const glm::vec3 at = hitPoint ? hitPoint->transform.position() : centre;
            boss.TakeDamageToBoss(mini, flameDMG.GetValue(strengthAtt ? strengthAtt->currentLvl : 0), at);
            continue;
        }
        // Only prey burn: scenery, boats and chests in front of the jaws are left as they are.
        if (!c->CompareTag("Food")) continue;
        Rigidbody* body = c->attachedRigidbody();
        if (!body) {
            Log::Warning("fire breath: '%s' has no rigid body; the flame passes it", c->gameObject->name.c_str());
            continue;
        }
        auto* food = body->gameObject->GetComponent<FoodObject>();
        if (!food) continue;
        if (food->bEated) continue;  // already paid for, by the mouth or an earlier shape this step
        const bool resting = body->isKinematic;
        food->GetHit();  // a fish may take to the water by itself when struck
        if (EatAtDistance(sharkMouth, food)) {
            eaten++;
            continue;
        }
        body->isKinematic = false;
        if (resting) knocked++;
    }
    col.clear();  // what was found is only good for this step
    boss.Advance(time().deltaTime);
}
