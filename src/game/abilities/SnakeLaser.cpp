/*
 * Fires one beam from an eye of the shark. EnablePrepare and DisablePrepare switch the beam, its
 * line and its particles, and while bActive is set Update casts a ray every frame, puts the hit
 * effect at the beam's end and passes what was hit to the boss ticker and the eating check. The
 * level of the strength attribute found in Start drives both reach and damage; with no attribute,
 * level 0 is used.
 */
#include "game/abilities/SnakeLaser.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/abilities/SnakeProperties.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"

void SnakeLaser::Start() {
    if (GameCore* core = GameCore::instance) {
        strengthAtt = core->strengthAttribute;
        // A mouth that is already set is kept, unlike the strength attribute, which is taken from
        // the core each time.
        if (!sharkMouth && core->playerController) sharkMouth = core->playerController->sharkMouth;
    }
    if (!Laser) Laser = gameObject->GetComponent<LineRenderer>();
    // Only an idle beam is hidden, so one switched on before Start keeps its line.
    if (Laser && !bActive) Laser->SetEnabled(false);
}

GameObject* SnakeLaser::EyePoint() const {
    if (!snakeProperties) return nullptr;
    return laserEyeID == 1 ? snakeProperties->laserStartPointRight : snakeProperties->laserStartPointLeft;
}

void SnakeLaser::EnablePrepare() {
    if (startLaserParticle) {
        // The glow sits on the eye of whichever model is swimming now.
        if (GameObject* eye = EyePoint()) {
            startLaserParticle->gameObject->SetParent(eye, false);
            startLaserParticle->gameObject->transform.SetLocalPosition({0, 0, 0});
        }
        startLaserParticle->Play();
    }
    bActive = true;
    if (Laser) Laser->SetEnabled(true);
    for (ParticleSystem* p : Effects) p->Play();
}

void SnakeLaser::DisablePrepare() {
    if (startLaserParticle) startLaserParticle->Stop();
    bActive = false;
    if (Laser) Laser->SetEnabled(false);
    for (ParticleSystem* p : Effects)
        if (p->isPlaying()) p->Stop();
    // Update returns early once bActive is false, so the hit particles have to be stopped here.
    for (ParticleSystem* p : Hit)
        if (p->isPlaying()) p->Stop();
}

void SnakeLaser::Update() {
    if (!bActive) return;
    const float dt = time().deltaTime;
    MaxLength = incrementalDistance.GetValue(strengthAtt ? strengthAtt->currentLvl : 0);
    GameObject* eye = EyePoint();
    // The beam leaves from the eye but points along this object's own forward; without an eye it
    // starts at this object.
    const glm::vec3 start = eye ? eye->transform.position() : transform().position();
    const glm::vec3 forward = transform().forward();
    glm::vec3 end = start + forward * MaxLength;
    RaycastHit hit;
    if (MaxLength > 0 && scene().System<PhysicsWorld>().RayCast(start, forward, MaxLength, hit, layerMask)) {
        end = hit.point;
        if (HitEffect) {
            // Pushed off the surface along its normal, by 0.1 units unless HitOffset is changed.
            HitEffect->transform.SetPosition(hit.point + hit.normal * HitOffset);
            if (useLaserRotation) HitEffect->transform.SetRotation(transform().rotation());
            else HitEffect->transform.LookAt(hit.point + hit.normal);
        }
        for (ParticleSystem* p : Hit)
            if (!p->isPlaying()) p->Play();
        GameObject* target = hit.collider->gameObject;
        if (MiniBossController* mini = MiniBossOn(target))
            boss.TakeDamageToBoss(mini, laserDmg.GetValue(strengthAtt ? strengthAtt->currentLvl : 0), hit.point);
        if (EatAtDistance(sharkMouth, target->GetComponent<FoodObject>())) eaten++;
    } else {
        if (HitEffect) HitEffect->transform.SetPosition(end);
        for (ParticleSystem* p : Hit)
            if (p->isPlaying()) p->Stop();
    }
    length = glm::length(end - start);
    if (Laser) Laser->SetPositions({start, end});
    // Runs on each active frame, hit or not, and after this frame's damage call.
    boss.Advance(dt);
}
