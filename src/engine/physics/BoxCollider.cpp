/*
 * Turns the box's local centre and size into a world shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/common.hpp>

Shape BoxCollider::ShapeAt(const Placement& p) const {
    glm::vec3 s = size();
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) {
        WarnOnce("box size is not a number, using 1");
        s = glm::vec3(1);
    }
    // Half sizes, with signs dropped: size (2, -4, 6) at scale 1 gives (1, 2, 3).
    return Shape::Box(p.Point(center()), p.axes, glm::abs(s) * p.scale * 0.5f);
}
