#pragma once
// A box that turns and scales with its object.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    glm::vec3 center{0, 0, 0};  // in the object's local space
    glm::vec3 size{1, 1, 1};

protected:
    Shape ShapeAt(const Placement& place) const override;
    bool TakeParams(float* seen) const override;
};
