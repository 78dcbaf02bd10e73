#pragma once
// The world-space form of a collider, and the exact tests between forms. A sphere is a capsule
// whose segment has no length, so spheres and capsules share one path.
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Bounds.h"

enum class ShapeKind { Sphere, Capsule, Box };

struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 center{0, 0, 0};
    glm::vec3 p0{0, 0, 0}, p1{0, 0, 0};  // the capsule's inner segment (both the centre for a sphere)
    float radius = 0;
    glm::mat3 axes{1.0f};                 // the box's orientation, one unit axis per column
    glm::vec3 half{0, 0, 0};              // the box's half extents along its axes

    static Shape Sphere(const glm::vec3& center, float radius);
    static Shape Capsule(const glm::vec3& p0, const glm::vec3& p1, float radius);
    static Shape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);

    Bounds Aabb() const;
    bool IsBox() const { return kind == ShapeKind::Box; }
};

// Inline: every collider that moves asks for its box at each step.
inline Bounds Shape::Aabb() const {
    if (kind == ShapeKind::Box) {
        const glm::vec3 e = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
        return {center, e};
    }
    return Bounds::FromMinMax(glm::min(p0, p1) - glm::vec3(radius), glm::max(p0, p1) + glm::vec3(radius));
}

// True when the two forms overlap (touching at a single point does not count).
bool ShapesOverlap(const Shape& a, const Shape& b);
// How far `a` must move along `normal` (pointing away from b) to stop overlapping b. False when apart.
bool ShapePenetration(const Shape& a, const Shape& b, glm::vec3& normal, float& depth);
// The first hit of a ray (unit `dir`) within maxDistance; a ray that starts inside the form does not hit it.
bool RayShape(const Shape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
              glm::vec3& normal);
