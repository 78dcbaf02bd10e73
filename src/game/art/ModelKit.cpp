/*
 * Turns packed colours into vectors, places primitive meshes inside bigger ones, and builds rings
 * and boat hulls quad by quad. Trs makes the placement matrix that Put and PutPair hand to
 * Mesh::Merge. Torus and Hull compute surface points with small lambdas and leave the winding to
 * QuadAway and QuadToward, which need a reference point on the inner side of the surface. No state
 * is kept between calls.
 */
#include "game/art/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace ModelKit {

glm::vec4 Hex(uint32_t rgb, float alpha) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}

glm::vec4 Shade(glm::vec4 c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

glm::mat4 Trs(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    // The product is T * R * S, so a vertex is scaled along the part's own axes first, then
    // turned, then moved.
    m = m * glm::mat4_cast(Transform::Euler(eulerDegrees));
    return glm::scale(m, scale);
}

void Put(Mesh& into, const Mesh& part, glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    into.Merge(part, Trs(position, eulerDegrees, scale));
}

void PutPair(Mesh& into, const Mesh& part, glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    const glm::mat4 one = Trs(position, eulerDegrees, scale);
    into.Merge(part, one);
    // The mirror stands on the left, so it flips the finished placement: a part at x = 0.3 gets
    // its twin at x = -0.3, with its turn mirrored too.
    into.Merge(part, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * one);
}

void QuadAway(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, glm::vec3 inside) {
    // Both triangle normals are summed, so the direction still holds when one triangle has no
    // area, as in a deck quad that ends at a pointed bow.
    const glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const glm::vec3 centre = (a + b + c + d) * 0.25f;
    if (glm::dot(n, centre - inside) >= 0.0f)
        m.AddQuad(a, b, c, d, color);
    else
        m.AddQuad(d, c, b, a, color);
}

void QuadToward(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, glm::vec3 inside) {
    const glm::vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const glm::vec3 centre = (a + b + c + d) * 0.25f;
    // At exactly 0 this reverses the corners while QuadAway keeps them, so for the same arguments
    // the two stay opposite.
    if (glm::dot(n, centre - inside) < 0.0f)
        m.AddQuad(a, b, c, d, color);
    else
        m.AddQuad(d, c, b, a, color);
}

Mesh Torus(float radius, float tube, int segments, int sides, glm::vec4 colorA, glm::vec4 colorB, int stripeEvery) {
    Mesh m;
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    stripeEvery = std::max(1, stripeEvery);
    const float ts = glm::two_pi<float>();
    auto at = [&](int s, int k) {
        const float a = ts * float(s) / float(segments), b = ts * float(k) / float(sides);
        const float r = radius + tube * std::cos(b);
        return glm::vec3(r * std::cos(a), tube * std::sin(b), r * std::sin(a));
    };
    for (int s = 0; s < segments; s++) {
        const float mid = ts * (float(s) + 0.5f) / float(segments);
        // The reference point lies on the tube's centre line beside this segment. With the ring's
        // centre instead, quads on the inner half of the tube would be wound inward.
        const glm::vec3 core(radius * std::cos(mid), 0, radius * std::sin(mid));
        // With stripeEvery 2, segments 0 and 1 take colorA, 2 and 3 take colorB. Sixteen segments
        // close evenly; ten make five bands, so colorA meets itself at the seam.
        const glm::vec4 c = ((s / stripeEvery) % 2 == 0) ? colorA : colorB;
        for (int k = 0; k < sides; k++) QuadAway(m, at(s, k), at(s + 1, k), at(s + 1, k + 1), at(s, k + 1), c, core);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Hull(float length, const std::vector<float>& widths, float depth, const HullStyle& style) {
    Mesh m;
    // One section can't be lofted, and n - 1 would make zAt divide by zero.
    if (widths.size() < 2) return Mesh::Box({0.5f, depth, length}, style.topside);
    const int around = 8;  // steps of the U from the right rim, under the keel, to the left rim
    const float widest = std::max(0.01f, *std::max_element(widths.begin(), widths.end()));
    const size_t n = widths.size();
    auto zAt = [&](size_t i) { return -length * 0.5f + length * float(i) / float(n - 1); };
    // A section of zero width keeps 35% of the depth and the widest gets all of it; at a quarter
    // of the widest, 0.35 + 0.65 * 0.5 gives 67.5%.
    auto depthAt = [&](size_t i) { return depth * (0.35f + 0.65f * std::sqrt(std::max(0.0f, widths[i]) / widest)); };
    auto at = [&](size_t i, int k) {
        const float a = glm::pi<float>() * float(k) / float(around);
        return glm::vec3(widths[i] * std::cos(a), -depthAt(i) * std::sin(a), zAt(i));
    };
    auto colourAt = [&](float y) { return y < style.waterline ? style.bottom : style.topside; };
    for (size_t i = 0; i + 1 < n; i++) {
        const float zc = (zAt(i) + zAt(i + 1)) * 0.5f;
        // At 0.3 of the depth this stays above the keel even at a pointed bow, where 0.35 of the
        // depth remains.
        const glm::vec3 core(0, -depth * 0.3f, zc);
        for (int k = 0; k < around; k++) {
            const glm::vec3 a = at(i, k), b = at(i, k + 1), c = at(i + 1, k + 1), d = at(i + 1, k);
            const float yc = (a.y + b.y + c.y + d.y) * 0.25f;
            QuadAway(m, a, b, c, d, colourAt(yc), core);
            if (!style.decked) QuadToward(m, a, b, c, d, style.inside, core);
        }
        if (style.decked) {
            QuadAway(m, at(i, 0), at(i, around), at(i + 1, around), at(i + 1, 0), style.deck, core);
            const glm::vec3 up(0, style.bulwark, 0);
            for (int side : {0, around}) {
                const glm::vec3 a = at(i, side), d = at(i + 1, side);
                QuadAway(m, a, a + up, d + up, d, style.topside, core);
                QuadToward(m, a, a + up, d + up, d, Shade(style.topside, 0.85f), core);
            }
        }
    }
    // The flat stern: its outside looks back along -z.
    if (widths[0] > 0) {
        const glm::vec3 hub(0, -depthAt(0) * 0.4f, zAt(0));
        for (int k = 0; k < around; k++) {
            glm::vec3 a = at(0, k), b = at(0, k + 1);
            // A positive z would face the bow, so the two rim points trade places.
            if (glm::cross(a - hub, b - hub).z > 0) std::swap(a, b);
            m.AddTriangle(hub, a, b, colourAt((a.y + b.y + hub.y) / 3.0f));
            if (!style.decked) m.AddTriangle(hub, b, a, style.inside);
        }
        if (style.decked && style.bulwark > 0) {
            const glm::vec3 a = at(0, 0), d = at(0, around), up(0, style.bulwark, 0);
            const glm::vec3 inside(0, 0, zAt(0) + 1.0f);
            QuadAway(m, a, a + up, d + up, d, style.topside, inside);
            QuadToward(m, a, a + up, d + up, d, Shade(style.topside, 0.85f), inside);
        }
    }
    m.RecalculateBounds();
    return m;
}

float FarthestVertex(const Mesh& m) {
    // The root is taken once, of the largest squared length: it keeps order, so it is the same float
    // as the largest of the lengths.
    float d = 0.0f;
    for (const Vertex& v : m.vertices) d = std::max(d, glm::dot(v.position, v.position));
    return std::sqrt(d);
}

void FitSphere(Mesh& m, float radius) {
    const float r = FarthestVertex(m);
    // An empty mesh, or one with its vertices all at the origin, is left alone, since the division
    // needs a usable distance.
    if (r < 1e-6f) return;
    m.ScalePositions(radius / r);
}

}  // namespace ModelKit
