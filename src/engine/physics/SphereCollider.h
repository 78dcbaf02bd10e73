#pragma once
// A ball; it grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    glm::vec3 center{0, 0, 0};  // in the object's local space
    float radius = 0.5f;

protected:
    friend class PhysicsWorld;  // reads the form's values without a virtual call
    Shape ShapeAt(const Placement& place) const override;
    Shape FormAt(const Placement& place, Slide& slide) const;
    bool TakeParams(float* seen) const override { return Take(seen, {center.x, center.y, center.z, radius}); }
};
