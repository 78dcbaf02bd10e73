#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

Shape CharacterMover::WorldShape() const {
    if (!std::isfinite(radius) || !std::isfinite(height) || radius <= 0 || height < 0) {
        WarnOnce("mover radius or height is not usable, using a capsule of radius 0.5 and height 2");
        return CapsuleCollider::Make(WorldPlacement(), center, 0.5f, 2.0f, 1);
    }
    return CapsuleCollider::Make(WorldPlacement(), center, radius, height, 1);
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
    PhysicsWorld& world = scene().System<PhysicsWorld>();
    isGrounded = false;
    // Steps no longer than half the radius, so a fast mover cannot skip through a thin wall.
    const float r = WorldShape().radius;
    const float stride = std::max(r * 0.5f, 0.01f);
    const int steps = std::clamp(int(std::ceil(glm::length(delta) / stride)), 1, 64);
    const glm::vec3 sub = delta / float(steps);
    for (int i = 0; i < steps; i++) {
        gameObject->transform.Translate(sub);
        if (world.ResolveMover(*this)) isGrounded = true;
    }
}
