/*
 * Tells how far two world-space shapes overlap and where a ray first meets one. ShapePenetration
 * picks the test: round pairs compare the closest points of their segments, a round shape meets a
 * box in the box's own frame, and two boxes look for a separating axis. The normal points from b
 * towards a throughout, so the swapped case flips it. RayShape cuts a box by slabs and tries a
 * capsule's side before its ends. Outputs count only when the result is true, as a miss may leave
 * them unset or half written.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace {
constexpr float kEps = 1e-8f;

Shape Base(ShapeKind kind) {
    Shape s;
    s.kind = kind;
    return s;
}

// Closest points of two segments (Ericson's method); returns the squared distance.
float ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                            glm::vec3& c1, glm::vec3& c2) {
    // a and e are squared lengths. A sphere gives a segment of length zero, so the branches below
    // keep either one from being divided by when it is near 0.
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        s = t = 0;
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s. If it falls off the second segment, t is pinned to that end
            // and s is solved again for it. With (0,0,0)-(4,0,0) against (1,2,0)-(1,5,0), s is
            // 0.25 and t is -0.67; t becomes 0, s stays 0.25, and the squared distance is 4.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    const glm::vec3 d = c1 - c2;
    return glm::dot(d, d);
}

float PointBoxDistance2(const glm::vec3& p, const glm::vec3& h) {
    // Only the part of each coordinate beyond the box counts, so a point inside or on the surface
    // gives 0.
    const glm::vec3 out = glm::max(glm::abs(p) - h, glm::vec3(0));
    return glm::dot(out, out);
}

// Whether a segment passes through a box centred on the origin (slab clipping).
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& h) {
    // The stretch of the segment still inside every slab so far. From x = -3 to x = 1 with half
    // extent 1, the x slab leaves 0.5 to 1.
    float t0 = 0, t1 = 1;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; i++) {
        if (std::fabs(d[i]) < kEps) {
            // Running along the slab, the segment is either within it for its whole length or
            // never, and dividing by d[i] would be useless.
            if (std::fabs(a[i]) > h[i]) return false;
            continue;
        }
        float ta = (-h[i] - a[i]) / d[i], tb = (h[i] - a[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Distance to a box is convex along a segment, so a ternary search finds the nearest point.
template <typename F>
glm::vec3 SearchSegment(const glm::vec3& a, const glm::vec3& b, F cost) {
    if (glm::dot(b - a, b - a) <= kEps) return a;
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range, so 40 passes leave about 1e-7 of the segment, near
    // the precision of a float.
    for (int i = 0; i < 40; i++) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (cost(a + (b - a) * m1) <= cost(a + (b - a) * m2))
            hi = m2;
        else
            lo = m1;
    }
    return a + (b - a) * ((lo + hi) * 0.5f);
}

bool RoundVsRound(const Shape& a, const Shape& b, glm::vec3& normal, float& depth) {
    glm::vec3 ca, cb;
    const float d2 = ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    const float r = a.radius + b.radius;
    if (d2 >= r * r) return false;
    const float d = std::sqrt(d2);
    // Segments that cross or coincide give no direction, so the push goes straight up by the full
    // sum of the radii.
    normal = d > 1e-6f ? (ca - cb) / d : glm::vec3(0, 1, 0);
    depth = r - d;
    return true;
}

bool RoundVsBox(const Shape& a, const Shape& box, glm::vec3& normal, float& depth) {
    // The axes are unit length and at right angles, so the transpose is the inverse, and the box
    // becomes axis-aligned around the origin.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 a0 = toLocal * (a.p0 - box.center), a1 = toLocal * (a.p1 - box.center);
    const glm::vec3& h = box.half;
    glm::vec3 local(0, 1, 0);
    bool inside = SegmentHitsBox(a0, a1, h);
    if (!inside) {
        const glm::vec3 p = SearchSegment(a0, a1, [&](const glm::vec3& x) { return PointBoxDistance2(x, h); });
        const float d2 = PointBoxDistance2(p, h);
        if (d2 >= a.radius * a.radius) return false;
        const float d = std::sqrt(d2);
        if (d > 1e-6f) {
            // Clamping p gives the nearest point of the box; the direction from there to p leads
            // away from the box.
            local = (p - glm::clamp(p, -h, h)) / d;
            depth = a.radius - d;
        } else {
            inside = true;  // on the surface: too close to tell a direction from the nearest point
        }
    }
    if (inside) {
        // The segment reaches inside: move the whole capsule out through the nearest face.
        depth = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; i++) {
            // How far to move until the lowest point of the segment clears the upper face by the
            // radius; down is the same for the opposite face. With half extent 1, radius 0.5 and
            // both ends at 0.8, up is 0.7 and down is 2.3, so up wins.
            const float up = h[i] + a.radius - std::min(a0[i], a1[i]);
            const float down = std::max(a0[i], a1[i]) + h[i] + a.radius;
            if (up < depth) {
                depth = up;
                local = glm::vec3(0);
                local[i] = 1;
            }
            if (down < depth) {
                depth = down;
                local = glm::vec3(0);
                local[i] = -1;
            }
        }
    }
    normal = box.axes * local;
    return true;
}

bool BoxVsBox(const Shape& a, const Shape& b, glm::vec3& normal, float& depth) {
    const glm::vec3 between = a.center - b.center;
    float best = std::numeric_limits<float>::max();
    glm::vec3 bestAxis(0, 1, 0);
    // Returns false once an axis separates the boxes, which ends the whole test. Otherwise it
    // remembers the axis with the least overlap, the shortest way out.
    auto test = [&](glm::vec3 axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return true;  // parallel edges give no axis of their own
        // Unit length makes overlaps true distances, so that those of different axes can be
        // compared.
        axis /= std::sqrt(len2);
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; i++) {
            // Half the width of each box's shadow on the axis. Two aligned boxes of half extent 1
            // with centres 1.5 apart overlap by 1 + 1 - 1.5 = 0.5.
            ra += a.half[i] * std::fabs(glm::dot(a.axes[i], axis));
            rb += b.half[i] * std::fabs(glm::dot(b.axes[i], axis));
        }
        const float along = glm::dot(between, axis);
        const float overlap = ra + rb - std::fabs(along);
        if (overlap <= 0) return false;
        if (overlap < best) {
            best = overlap;
            // Turned to point from b to a, whichever way the axis came in.
            bestAxis = along < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; i++)
        if (!test(a.axes[i]) || !test(b.axes[i])) return false;
    // Boxes can miss each other edge to edge while all six face axes overlap, so the cross
    // products of their edges must be tried too.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            if (!test(glm::cross(a.axes[i], b.axes[j]))) return false;
    normal = bestAxis;
    depth = best;
    return true;
}

bool RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float& t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d), k = glm::dot(m, m) - r * r;
    if (k < 0) return false;  // starts inside
    if (b > 0) return false;
    const float disc = b * b - k;
    if (disc < 0) return false;
    // The smaller root is the entry point; this form of the quadratic relies on d being a unit
    // vector. A sphere of radius 1 centred 5 ahead gives b = -5, k = 24, disc = 1 and t = 4.
    t = -b - std::sqrt(disc);
    return t >= 0;
}
}  // namespace

Shape Shape::Sphere(const glm::vec3& c, float r) {
    Shape s = Base(ShapeKind::Sphere);
    s.center = s.p0 = s.p1 = c;
    s.radius = r;
    return s;
}

Shape Shape::Capsule(const glm::vec3& a, const glm::vec3& b, float r) {
    Shape s = Base(ShapeKind::Capsule);
    s.center = (a + b) * 0.5f;
    s.p0 = a;
    s.p1 = b;
    s.radius = r;
    return s;
}

Shape Shape::Box(const glm::vec3& c, const glm::mat3& axes, const glm::vec3& half) {
    Shape s = Base(ShapeKind::Box);
    s.center = s.p0 = s.p1 = c;
    s.axes = axes;
    s.half = half;
    return s;
}


bool ShapePenetration(const Shape& a, const Shape& b, glm::vec3& normal, float& depth) {
    if (!a.IsBox() && !b.IsBox()) return RoundVsRound(a, b, normal, depth);
    if (!a.IsBox()) return RoundVsBox(a, b, normal, depth);
    if (!b.IsBox()) {
        if (!RoundVsBox(b, a, normal, depth)) return false;
        // The arguments were swapped, so the normal leads away from a and has to be reversed.
        normal = -normal;
        return true;
    }
    return BoxVsBox(a, b, normal, depth);
}

bool ShapesOverlap(const Shape& a, const Shape& b) {
    glm::vec3 n;
    float depth = 0;
    return ShapePenetration(a, b, n, depth) && depth > 0;
}

bool RayShape(const Shape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
              glm::vec3& normal) {
    float best = std::numeric_limits<float>::max();
    if (s.kind == ShapeKind::Box) {
        const glm::mat3 toLocal = glm::transpose(s.axes);
        const glm::vec3 lo = toLocal * (o - s.center), ld = toLocal * d;
        float tmin = -std::numeric_limits<float>::max(), tmax = std::numeric_limits<float>::max();
        int axis = -1;
        float sign = 1;
        for (int i = 0; i < 3; i++) {
            if (std::fabs(ld[i]) < 1e-9f) {
                if (std::fabs(lo[i]) > s.half[i]) return false;
                continue;
            }
            float t1 = (-s.half[i] - lo[i]) / ld[i], t2 = (s.half[i] - lo[i]) / ld[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                // The face that is entered looks against the ray. From x = -5 heading along +x at
                // half extent 1, the slab spans 4 to 6, giving distance 4 and a normal along -x.
                sign = ld[i] > 0 ? -1.0f : 1.0f;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        // A negative tmin means that the ray starts inside or the box lies behind it.
        if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
        distance = tmin;
        normal = s.axes[axis] * sign;
        return true;
    }
    // Starting inside a sphere or capsule is no hit.
    glm::vec3 onSegment, onRay;
    if (ClosestSegmentSegment(s.p0, s.p1, o, o, onSegment, onRay) < s.radius * s.radius) return false;
    bool hit = false;
    const glm::vec3 ab = s.p1 - s.p0;
    const float abLen2 = glm::dot(ab, ab);
    if (abLen2 > kEps) {
        const glm::vec3 ao = o - s.p0;
        const float abd = glm::dot(ab, d), abao = glm::dot(ab, ao);
        // The quadratic for an endless cylinder, multiplied through by abLen2 to avoid a division.
        // qa nears 0 when the ray runs along the axis, and then only the ends can be hit.
        const float qa = abLen2 - abd * abd;
        const float qb = abLen2 * glm::dot(ao, d) - abao * abd;
        const float qc = abLen2 * glm::dot(ao, ao) - abao * abao - s.radius * s.radius * abLen2;
        if (qa > kEps) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                // Position along the segment, scaled so that 0 is p0 and abLen2 is p1. A hit
                // outside that range is on the endless cylinder but not on the capsule, and is
                // left to the end spheres.
                const float y = abao + t * abd;
                if (t >= 0 && y > 0 && y < abLen2) {
                    hit = true;
                    best = t;
                    normal = glm::normalize(o + d * t - (s.p0 + ab * (y / abLen2)));
                }
            }
        }
    }
    // The ends are tried even after a side hit, and the nearest hit wins. For a sphere both ends
    // are the same point, so the second pass changes nothing.
    for (const glm::vec3& c : {s.p0, s.p1}) {
        float t;
        if (RaySphere(c, s.radius, o, d, t) && t < best) {
            hit = true;
            best = t;
            normal = glm::normalize(o + d * t - c);
        }
    }
    // A miss must not pass for a hit at the far end of an endless ray.
    if (!hit || best > maxDistance) return false;
    distance = best;
    return true;
}
