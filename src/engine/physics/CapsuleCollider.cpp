/*
 * Builds a world-space capsule, a segment along one of the object's axes plus a radius, from local
 * values and a placement. ShapeAt warns about odd values before Make does the arithmetic.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

Shape CapsuleCollider::Make(const Placement& p, const glm::vec3& center, float radius, float height, int direction) {
    const int a = (direction >= 0 && direction <= 2) ? direction : 1;
    // The cross-section stays round, so the larger of the other two scales wins: direction 1 with
    // scale (2, 1, 3) takes 3.
    const float across = std::max(p.scale[(a + 1) % 3], p.scale[(a + 2) % 3]);
    const float r = std::fabs(radius) * across;
    // Unscaled, radius 0.5 and height 2 give 1 - 0.5 = 0.5; a height below the diameter clamps to
    // 0, a sphere.
    const float halfSegment = std::max(0.0f, std::fabs(height) * p.scale[a] * 0.5f - r);
    const glm::vec3 c = p.Point(center);
    const glm::vec3 reach = p.axes[a] * halfSegment;
    return Shape::Capsule(c - reach, c + reach, r);
}

Shape CapsuleCollider::ShapeAt(const Placement& p) const {
    if (direction() < 0 || direction() > 2) WarnOnce("capsule direction must be 0, 1 or 2, using 1 (y)");
    if (!std::isfinite(radius()) || !std::isfinite(height()) || radius() < 0 || height() < 0) {
        WarnOnce("capsule radius or height is negative or not a number, using a unit capsule");
        if (!std::isfinite(radius()) || !std::isfinite(height())) return Make(p, center(), 0.5f, 2.0f, direction());
    }
    return Make(p, center(), radius(), height(), direction());
}
