#pragma once
// A pill: a cylinder with round ends along one of the object's axes. `height` counts the round ends.
#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0, 0, 0};  // in the object's local space
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // the long axis: 0 = x, 1 = y, 2 = z

    // The capsule form shared with the character mover.
    static Shape Make(const Placement& place, const glm::vec3& center, float radius, float height, int direction);

protected:
    Shape ShapeAt(const Placement& place) const override;
    bool TakeParams(float* seen) const override;
};
