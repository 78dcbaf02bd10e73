#pragma once
// Small helpers the physics world's files share: bit-for-bit comparisons and the in-place move.
#include <cmath>
#include <cstdint>
#include <cstring>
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
// Compared bit for bit: a value written back unchanged (or a NaN left alone) counts as unchanged.
// Eight bytes at a time, which the compiler keeps inline (a library memcmp costs more than the comparison).
template <typename T>
uint64_t Differ(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0);
    uint64_t diff = 0;
    size_t k = 0;
    for (; k + 8 <= sizeof(T); k += 8) {
        uint64_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + k, 8);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + k, 8);
        diff |= x ^ y;
    }
    if (k < sizeof(T)) {
        uint32_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + k, 4);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + k, 4);
        diff |= x ^ y;
    }
    return diff;
}
template <typename T>
bool Same(const T& a, const T& b) {
    return Differ(a, b) == 0;
}
}  // namespace physics_detail
