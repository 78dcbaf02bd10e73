#pragma once
// A ball; it grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    const glm::vec3& center() const { return formCenter; }  // in the object's local space
    float radius() const { return formRadius; }
    void SetCenter(const glm::vec3& value) { Reform(formCenter, value); }
    void SetRadius(float value) { Reform(formRadius, value); }

protected:
    Shape ShapeAt(const Placement& place) const override;

private:
    glm::vec3 formCenter{0, 0, 0};
    float formRadius = 0.5f;
};
