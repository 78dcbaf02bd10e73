#pragma once
// A pill: a cylinder with round ends along one of the object's axes. `height` counts the round ends.
#include "engine/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    const glm::vec3& center() const { return formCenter; }  // in the object's local space
    float radius() const { return formRadius; }
    float height() const { return formHeight; }
    int direction() const { return formDirection; }  // the long axis: 0 = x, 1 = y, 2 = z
    void SetCenter(const glm::vec3& value) { Reform(formCenter, value); }
    void SetRadius(float value) { Reform(formRadius, value); }
    void SetHeight(float value) { Reform(formHeight, value); }
    void SetDirection(int value) { Reform(formDirection, value); }

    // The capsule form shared with the character mover.
    static Shape Make(const Placement& place, const glm::vec3& center, float radius, float height, int direction);

protected:
    Shape ShapeAt(const Placement& place) const override;

private:
    glm::vec3 formCenter{0, 0, 0};
    float formRadius = 0.5f;
    float formHeight = 2.0f;
    int formDirection = 1;
};
