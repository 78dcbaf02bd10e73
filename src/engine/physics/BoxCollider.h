#pragma once
// A box that turns and scales with its object.
#include "engine/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    const glm::vec3& center() const { return formCenter; }  // in the object's local space
    const glm::vec3& size() const { return formSize; }
    void SetCenter(const glm::vec3& c) { Reform(formCenter, c); }
    void SetSize(const glm::vec3& s) { Reform(formSize, s); }

protected:
    Shape ShapeAt(const Placement& place) const override;

private:
    glm::vec3 formCenter{0, 0, 0};
    glm::vec3 formSize{1, 1, 1};
};
