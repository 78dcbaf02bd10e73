/*
 * Tests curved paths at two levels: the sampled line that Tween::CurvePath returns for a list of
 * points, and the motion Tween::MoveCurve gives an object. The motion tests pass a pointer to
 * their points, run the rig for a set time, then check position and IsTweening.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Tween.h"
#include "game/behaviours/PreyTestRig.h"

using preytest::SeaTest;

TEST(CurvePath, PassesThroughEveryPointWithItsSamples) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        bool closed;
        int samples;
        size_t size;
        glm::vec3 last;
    };
    // Each side adds `samples` points and one more ends the line: 3 open sides of 10 give 31, 4
    // closed sides give 41 and finish on the first point. Zero samples counts as one, so the open
    // square gives 3 + 1 = 4.
    for (const Case& c : {Case{false, 10, 31, {0, 0, 10}}, Case{true, 10, 41, {0, 0, 0}}, Case{true, 1, 5, {0, 0, 0}},
                          Case{false, 0, 4, {0, 0, 10}}}) {
        const auto line = Tween::CurvePath(square, c.samples, c.closed);
        ASSERT_EQ(line.size(), c.size) << c.closed << " " << c.samples;
        const size_t step = static_cast<size_t>(std::max(1, c.samples));
        for (size_t i = 0; i < square.size() && i * step < line.size(); i++)
            EXPECT_NEAR(glm::length(line[i * step] - square[i]), 0, 1e-5f) << "point " << i;
        EXPECT_EQ(line.back(), c.last);
    }
    // Curved, not straight: the middle of the closed square's first side bulges outward.
    const auto closed = Tween::CurvePath(square, 10, true);
    EXPECT_LT(closed[5].z, -0.5f);
    EXPECT_NEAR(closed[5].x, 5, 1e-4f);
    EXPECT_EQ(Tween::CurvePath({{1, 2, 3}}, 10, true).size(), 1u);
}

TEST_F(SeaTest, CurveTweenLoopsReadsMovedPointsAndStopsOnKill) {
    GameObject* o = scene().CreateObject("Runner");
    std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    Tween::PathOptions options;
    options.closed = true;
    options.loop = true;
    options.orient = true;
    Tween::MoveCurve(o, &points, 1.0f, options, o);
    rig.Seconds(0.25);
    EXPECT_GT(glm::length(o->transform.position()), 5.0f) << "a quarter of the way round";
    rig.Seconds(0.75);
    EXPECT_LT(glm::length(o->transform.position()), 0.3f) << "back at the start after one lap";
    EXPECT_TRUE(Tween::IsTweening(o));
    // The tween reads this vector through the pointer as it runs, so the vector must outlive it; a
    // copied path would keep z far below 100.
    for (glm::vec3& p : points) p.z += 100;  // the world recentres: the path moves with it
    rig.Seconds(0.5);
    EXPECT_GT(o->transform.position().z, 100.0f);
    Tween::Kill(o);
    const glm::vec3 at = o->transform.position();
    // One and a half laps: a tween still running would end half a lap away, while a whole number
    // of laps could hide it.
    rig.Seconds(1.5);
    EXPECT_EQ(o->transform.position(), at);
    EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(SeaTest, OpenCurveTweenEndsOnItsLastPoint) {
    GameObject* o = scene().CreateObject("Runner");
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 5, 5}, {0, 0, 10}};
    Tween::PathOptions options;
    const TweenId id = Tween::MoveCurve(o, &points, 0.5f, options, o);
    EXPECT_NE(id, 0u);
    // Runs past the 0.5 second duration, so the overshoot must land on the last point.
    rig.Seconds(0.6);
    EXPECT_NEAR(glm::length(o->transform.position() - points.back()), 0, 1e-4f);
    EXPECT_FALSE(Tween::IsTweening(o)) << "no loop asked: it ends";
    EXPECT_EQ(Tween::MoveCurve(nullptr, &points, 1, options, nullptr), 0u);
    EXPECT_EQ(Tween::MoveCurve(o, nullptr, 1, options, nullptr), 0u);
}
