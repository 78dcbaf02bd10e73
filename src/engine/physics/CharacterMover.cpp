/*
 * Gives the mover a capsule along its object's own y axis and hands its walking to the physics
 * world. Move first turns away unusable deltas and disabled movers, then records in isGrounded
 * what WalkMover answers.
 */
#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

Shape CharacterMover::ShapeAt(const Placement& p) const {
    // Height 0 passes but radius 0 does not: with no height Make clamps the segment to zero, which
    // still leaves a sphere.
    if (!std::isfinite(radius()) || !std::isfinite(height()) || radius() <= 0 || height() < 0) {
        WarnOnce("mover radius or height is not usable, using a capsule of radius 0.5 and height 2");
        return CapsuleCollider::Make(p, center(), 0.5f, 2.0f, 1);
    }
    return CapsuleCollider::Make(p, center(), radius(), height(), 1);
}

void CharacterMover::Move(const glm::vec3& delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        Log::Warning("mover on '%s': Move by a delta that is not a number, ignored", gameObject->name.c_str());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("mover on '%s': Move while disabled, ignored", gameObject->name.c_str());
        return;
    }
    // An enabled mover is in its scene's world; the scene's lookup is only for one that is not yet.
    PhysicsWorld& physics = InWorld() ? *InWorld() : scene().System<PhysicsWorld>();
    // Cleared only once the walk goes ahead, so a Move ignored above keeps the earlier value.
    isGrounded = false;
    if (physics.WalkMover(*this, delta)) isGrounded = true;
}
