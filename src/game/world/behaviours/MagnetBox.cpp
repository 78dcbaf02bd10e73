/*
 * Sweeps a box round its own transform each physics step and pushes uneaten food there through the
 * shared pull function, with a strength that never drops below the minimum.
 */
#include "game/world/behaviours/MagnetBox.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/Magnet.h"

void MagnetBox::PhysicsStep() {
    warned.erase(std::remove_if(warned.begin(), warned.end(), [](const Handle<GameObject>& h) { return !h.Get(); }), warned.end());
    glm::vec3 half = transform().lossyScale() * 0.5f;
    const float length = glm::length(half);
    // Scaled as a whole to keep the proportions: a half size of (60, 0, 80) has length 100, so a
    // limit of 50 makes it (30, 0, 40).
    if (length > maxMag && length > 0) half *= maxMag / length;
    const glm::vec3 centre = magnetCenter ? magnetCenter->transform.position() : transform().position();
    for (Collider* c : scene().System<PhysicsWorld>().OverlapBox(transform().position(), half, glm::quat(1, 0, 0, 0), m_LayerMask)) {
        if (!c->CompareTag("Food")) continue;
        auto* food = c->gameObject->GetComponent<FoodObject>();
        if (food && food->bEated) continue;  // already the mouth's
        Rigidbody* body = c->gameObject->GetComponent<Rigidbody>();
        const float d = body ? glm::length(body->position() - centre) : 0.0f;
        // With strengths 1 and 5 and range 10, a prey 5 away gets 1 + 0.5 * 4 = 3.
        PullFood(*c, centre, minStrength + MagnetShare(d, MaxRange) * (MaxStrength - minStrength), waterDrag, warned);
    }
}
