#pragma once
// A pill: a cylinder with round ends along one of the object's axes. `height` counts the round ends.
#include "engine/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    glm::vec3 center{0, 0, 0};  // in the object's local space
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // the long axis: 0 = x, 1 = y, 2 = z

    // The capsule form shared with the character mover.
    static Shape Make(const Placement& place, const glm::vec3& center, float radius, float height, int direction,
                      Slide& slide);

protected:
    friend class PhysicsWorld;  // reads the form's values without a virtual call
    Shape ShapeAt(const Placement& place) const override;
    Shape FormAt(const Placement& place, Slide& slide) const;
    bool TakeParams(float* seen) const override { return Take(seen, {center.x, center.y, center.z, radius, height, static_cast<float>(direction)}); }
};
