/*
 * Checks the overlap tests between spheres, boxes and capsules against known answers, then the
 * bounds of a turned box and a capsule. Each table row holds two shapes and the expected result,
 * and one test body runs it both ways round: swapping the shapes must flip the normal and keep the
 * depth. Rows that do not overlap stop after the yes-or-no answers, as there is no way out to
 * compare.
 */
#include <cctype>
#include <string>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/SameBits.h"
#include "engine/physics/Shape.h"

namespace {

glm::mat3 Yaw(float degrees) { return glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0))); }
// The {1, 1, 1} are half sizes: the box is 2 wide, so two unturned ones side by side touch when
// their centres are 2 apart.
Shape UnitBox(const glm::vec3& at, float yaw = 0) { return Shape::Box(at, Yaw(yaw), {1, 1, 1}); }

struct PenetrationCase {
    const char* name;
    Shape a, b;
    bool overlaps;
    glm::vec3 normal;  // pushes a out of b
    float depth;
};

class Penetration : public testing::TestWithParam<PenetrationCase> {};

TEST_P(Penetration, GivesTheShortestWayOut) {
    const PenetrationCase& p = GetParam();
    glm::vec3 n(0);
    float depth = 0;
    ASSERT_EQ(ShapePenetration(p.a, p.b, n, depth), p.overlaps) << p.name;
    EXPECT_EQ(ShapesOverlap(p.a, p.b), p.overlaps) << p.name;
    EXPECT_EQ(ShapesOverlap(p.b, p.a), p.overlaps) << p.name << " (swapped)";
    if (!p.overlaps) return;
    EXPECT_NEAR(depth, p.depth, 1e-3f) << p.name;
    for (int i = 0; i < 3; i++) EXPECT_NEAR(n[i], p.normal[i], 1e-3f) << p.name << " axis " << i;
    // Seen from the other side the way out is the same length, the other way.
    glm::vec3 back;
    float backDepth;
    ASSERT_TRUE(ShapePenetration(p.b, p.a, back, backDepth));
    EXPECT_NEAR(backDepth, p.depth, 1e-3f) << p.name;
    for (int i = 0; i < 3; i++) EXPECT_NEAR(back[i], -p.normal[i], 1e-3f) << p.name << " axis " << i;
}

// Each part of a unit vector halfway between two axes, as kH * kH + kH * kH = 1.
const float kH = std::sqrt(0.5f);

// A box turned 45 degrees reaches sqrt(2) = 1.4142 along x, so it touches a plain one at 2.4142:
// 2.2 overlaps, 2.5 does not. For the sphere at (1.3, 1.3) the nearest box point is the corner (1,
// 1), 0.4243 away, which leaves 0.0757 of depth; at 1.4 the corner is 0.5657 away, past the
// radius. A sphere whose centre is inside must first reach the face, hence 0.2 + 0.5 = 0.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, Penetration,
    testing::Values(
        PenetrationCase{"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.1f, 0, 0}, 1), false, {}, 0},
        PenetrationCase{"spheres", Shape::Sphere({0, 1.5f, 0}, 1), Shape::Sphere({0, 0, 0}, 1), true, {0, 1, 0}, 0.5f},
        PenetrationCase{"boxes side by side", UnitBox({1.9f, 0, 0}), UnitBox({0, 0, 0}), true, {1, 0, 0}, 0.1f},
        PenetrationCase{"boxes apart", UnitBox({2.2f, 0, 0}), UnitBox({0, 0, 0}), false, {}, 0},
        PenetrationCase{"turned box reaches further", UnitBox({2.2f, 0, 0}, 45), UnitBox({0, 0, 0}), true, {1, 0, 0}, 2.4142f - 2.2f},
        PenetrationCase{"turned box still apart", UnitBox({2.5f, 0, 0}, 45), UnitBox({0, 0, 0}), false, {}, 0},
        PenetrationCase{"sphere near a box corner", Shape::Sphere({1.3f, 1.3f, 0}, 0.5f), UnitBox({0, 0, 0}), true, {kH, kH, 0}, 0.5f - 0.3f * std::sqrt(2.0f)},
        PenetrationCase{"sphere past a box corner", Shape::Sphere({1.4f, 1.4f, 0}, 0.5f), UnitBox({0, 0, 0}), false, {}, 0},
        PenetrationCase{"sphere deep in a box", Shape::Sphere({0.8f, 0, 0}, 0.5f), UnitBox({0, 0, 0}), true, {1, 0, 0}, 0.7f},
        PenetrationCase{"sphere on a turned box face", Shape::Sphere({1.2f * kH, 0, -1.2f * kH}, 0.5f), UnitBox({0, 0, 0}, 45), true, {kH, 0, -kH}, 0.3f},
        PenetrationCase{"crossed capsules", Shape::Capsule({-2, 0.8f, 0}, {2, 0.8f, 0}, 0.5f), Shape::Capsule({0, 0, -2}, {0, 0, 2}, 0.5f), true, {0, 1, 0}, 0.2f},
        PenetrationCase{"capsule through a box", Shape::Capsule({-3, 0.9f, 0}, {3, 0.9f, 0}, 0.2f), UnitBox({0, 0, 0}), true, {0, 1, 0}, 0.3f},
        PenetrationCase{"capsule end over a box", Shape::Capsule({0, 1.3f, 0}, {0, 4, 0}, 0.5f), UnitBox({0, 0, 0}), true, {0, 1, 0}, 0.2f}),
    // Named after the case, so the test names are the same in every run (the default prints raw bytes).
    [](const testing::TestParamInfo<PenetrationCase>& info) {
        std::string id;
        // The cast matters because isalnum is undefined for negative char values.
        for (const char* c = info.param.name; *c; c++) id += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return id;
    });

TEST(ShapeBounds, TurnedBoxAndCapsuleBoundsHoldTheirCorners) {
    const Bounds box = UnitBox({5, 0, 0}, 45).Aabb();
    EXPECT_NEAR(box.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(box.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(box.center.x, 5.0f, 1e-4f);
    // The two points are the ends of the inner segment, so the radius is added beyond them: -1 -
    // 0.5 and 2 + 0.5.
    const Bounds cap = Shape::Capsule({0, -1, 0}, {0, 2, 0}, 0.5f).Aabb();
    EXPECT_NEAR(cap.min().y, -1.5f, 1e-5f);
    EXPECT_NEAR(cap.max().y, 2.5f, 1e-5f);
    EXPECT_NEAR(cap.extents.x, 0.5f, 1e-5f);
}

}  // namespace
