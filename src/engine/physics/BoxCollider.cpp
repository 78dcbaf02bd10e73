/*
 * Turns a box's local centre and size into a world Shape, using size 1 on every axis if any
 * component is not finite.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/common.hpp>

Shape BoxCollider::ShapeAt(const Placement& p) const {
    Slide slide;
    return FormAt(p, slide);
}

Shape BoxCollider::FormAt(const Placement& p, Slide& slide) const {
    glm::vec3 s = size();
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) {
        WarnOnce("box size is not a number, using 1");
        s = glm::vec3(1);
    }
    slide.offset = p.Offset(center());
    // Half sizes, with the sign dropped: -2 at scale 3 gives 3.
    return Shape::Box(p.origin + slide.offset, p.axes, glm::abs(s) * p.scale * 0.5f);
}
