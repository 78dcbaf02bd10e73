#pragma once
// A box that turns and scales with its object.
#include "engine/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    glm::vec3 center{0, 0, 0};  // in the object's local space
    glm::vec3 size{1, 1, 1};

protected:
    friend class PhysicsWorld;  // reads the form's values without a virtual call
    Shape ShapeAt(const Placement& place) const override;
    Shape FormAt(const Placement& place, Slide& slide) const;
    bool TakeParams(float* seen) const override { return Take(seen, {center.x, center.y, center.z, size.x, size.y, size.z}); }
};
