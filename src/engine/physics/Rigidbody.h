#pragma once
// A body the physics world moves. A dynamic body integrates its forces each physics step
// (semi-implicit Euler) and is pushed out of solid colliders; a kinematic body only goes where
// MovePosition sends it. Gravity is off unless asked for.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

enum class ForceMode {
    Force,           // newtons over this step: divided by mass
    Acceleration,    // over this step, mass ignored
    Impulse,         // at once: divided by mass
    VelocityChange,  // at once, mass ignored
};

class PhysicsWorld;

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;             // velocity lost per second, as v /= 1 + drag * step
    float angularDrag = 0.0f;
    bool useGravity = false;
    bool isKinematic = false;
    glm::vec3 velocity{0, 0, 0};
    glm::vec3 angularVelocity{0, 0, 0};  // radians per second about world axes

    void OnEnable() override;
    void OnDisable() override;
    // A body never listens to contacts itself (the world skips it when telling its object).
    void OnTriggerEnter(Collider&) final {}
    void OnTriggerStay(Collider&) final {}
    void OnTriggerExit(Collider&) final {}

    // Forces last one step: call it every PhysicsStep for a steady push. Ignored on kinematic bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Where the body will be (or how it will be turned) after the next physics step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    glm::vec3 position() const;

private:
    friend class PhysicsWorld;
    float SafeMass() const;

    glm::vec3 pendingAcceleration{0, 0, 0};
    glm::vec3 targetPosition{0, 0, 0};
    glm::quat targetRotation{1, 0, 0, 0};
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    mutable bool warnedMass = false;
    // Where its world keeps it, while enabled.
    PhysicsWorld* world = nullptr;
    uint32_t worldIndex = ~0u;
};
