/*
 * Turns the local centre and radius into a world-space sphere; ShapeAt runs FormAt and drops the
 * slide.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

Shape SphereCollider::ShapeAt(const Placement& p) const {
    Slide slide;
    return FormAt(p, slide);
}

Shape SphereCollider::FormAt(const Placement& p, Slide& slide) const {
    float r = radius();
    if (!std::isfinite(r) || r < 0) {
        WarnOnce("sphere radius is negative or not a number, using its size or 0");
        // A radius of -2 becomes 2; NaN or infinity becomes 0.
        r = std::isfinite(r) ? -r : 0.0f;
    }
    slide.offset = p.Offset(center());
    return Shape::Sphere(p.origin + slide.offset, r * std::max(p.scale.x, std::max(p.scale.y, p.scale.z)));
}
