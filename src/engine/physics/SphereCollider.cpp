/*
 * Builds the world-space sphere from the local centre and radius, scaled by the largest axis.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

Shape SphereCollider::ShapeAt(const Placement& p) const {
    float r = radius();
    if (!std::isfinite(r) || r < 0) {
        WarnOnce("sphere radius is negative or not a number, using its size or 0");
        // A radius of -2 becomes 2, and NaN or infinity becomes 0.
        r = std::isfinite(r) ? -r : 0.0f;
    }
    return Shape::Sphere(p.Point(center()), r * std::max(p.scale.x, std::max(p.scale.y, p.scale.z)));
}
