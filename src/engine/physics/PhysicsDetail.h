#pragma once
// A small helper the physics world's files share.
#include <cmath>
#include <glm/vec3.hpp>

namespace physics_detail {
inline bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace physics_detail
