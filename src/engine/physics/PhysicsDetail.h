#pragma once
// Small helpers the physics world's files share: the finite check and the in-place move.
#include <cmath>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

namespace physics_detail {
inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Transform::Translate, with the sum it makes for an object at the root written out in place.
inline void Translate(Transform& t, const glm::vec3& delta) {
    if (t.parent())
        t.Translate(delta);
    else
        t.SetLocalPosition(t.localPosition() + delta);
}
}  // namespace physics_detail
