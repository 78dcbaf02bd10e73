#pragma once
// A world-space axis-aligned box: what the broad phase and the debug view see of a collider.
#include <cstddef>
#include <cstring>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Lanes.h"

struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};  // half the size on each axis

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Intersects(const Bounds& o) const {
        const glm::vec3 d = glm::abs(center - o.center), r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    bool Contains(const glm::vec3& p) const {
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

// A box with its centre and extents in lanes (spare lanes 0), as the quick sync makes it for a
// sphere and hands it to SpatialGrid::Set.
struct LaneBounds {
    Lanes center, extents;

    // The box around a sphere of this centre (spare lane 0) and radius: Shape::Aabb's sums for a
    // sphere (its two ends are the same point) and Bounds::FromMinMax's, lane by lane.
    static LaneBounds AroundSphere(const Lanes& c, float r) {
        const Lanes radius{r, r, r, 0.0f};
        const Lanes lo = c - radius, hi = c + radius;
        return {(lo + hi) * Splat(0.5f), (hi - lo) * Splat(0.5f)};
    }
    // Written as Bounds: the centre's spare lane lands on extents.x, which the extents then cover.
    void StoreTo(Bounds& b) const {
        static_assert(sizeof(Bounds) == 24 && offsetof(Bounds, extents) == 12);
        std::memcpy(static_cast<void*>(&b), &center, 16);
        std::memcpy(static_cast<void*>(&b.extents), &extents, 12);
    }
};
