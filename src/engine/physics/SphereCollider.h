#pragma once
// A ball; it grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    glm::vec3 center{0, 0, 0};  // in the object's local space
    float radius = 0.5f;

protected:
    Shape ShapeAt(const Placement& place) const override;
    bool TakeParams(float* seen) const override;
};
