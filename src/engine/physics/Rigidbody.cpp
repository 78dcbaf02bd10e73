/*
 * Feeds motion requests into a body and ties its enabled life to the scene's PhysicsWorld.
 * Continuous forces gather in pendingAcceleration, impulses change velocity at once, and moves are
 * stored as a target plus a flag, so a later call replaces an earlier one. Values that are not
 * finite are dropped with a warning before they reach that state.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::OnEnable() { scene().System<PhysicsWorld>().Add(this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = scene().FindSystem<PhysicsWorld>()) world->Remove(this);
}

// Gives AddForce a divisor that is finite and above 0; a mass of 0 counts as 1, and warnedMass
// limits the warning to one per body.
float Rigidbody::SafeMass() const {
    if (std::isfinite(mass) && mass > 0) return mass;
    if (!warnedMass)
        Log::Warning("rigidbody on '%s': mass %g must be above 0, using 1", gameObject->name.c_str(), double(mass));
    warnedMass = true;
    return 1.0f;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Warning("rigidbody on '%s': force is not a number, ignored", gameObject->name.c_str());
        return;
    }
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration += force / SafeMass(); break;
        case ForceMode::Acceleration: pendingAcceleration += force; break;
        // With mass 2, an impulse of 10 adds 5 to velocity right away.
        case ForceMode::Impulse: velocity += force / SafeMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!Finite(p)) {
        Log::Warning("rigidbody on '%s': MovePosition to a point that is not a number, ignored", gameObject->name.c_str());
        return;
    }
    targetPosition = p;
    hasTargetPosition = true;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    const float len = glm::length(q);
    // A length near 0 can't be normalized by the division below.
    if (!std::isfinite(len) || len < 1e-6f) {
        Log::Warning("rigidbody on '%s': MoveRotation with an unusable rotation, ignored", gameObject->name.c_str());
        return;
    }
    targetRotation = q / len;
    hasTargetRotation = true;
}

glm::vec3 Rigidbody::position() const { return gameObject->transform.position(); }
