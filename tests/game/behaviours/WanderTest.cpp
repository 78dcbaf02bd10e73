#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/behaviours/PreyTestRig.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/FishSwimController.h"
#include "game/world/behaviours/WanderSteps.h"

using preytest::SeaTest;

TEST(WanderPoints, CountRangeHeightAndDrawOrderFollowTheSeed) {
    for (uint64_t seed : {1ull, 7ull, 99ull, 2024ull}) {
        Random made(seed), replay(seed);
        const glm::vec3 centre(5, 2, -30);
        const auto points = WanderSteps::MakePoints(made, centre, 10, -0.5f);
        // The same draws by hand: the count, then for each point its x offset before its z offset.
        const int count = replay.Range(4, 7);
        ASSERT_EQ(points.size(), static_cast<size_t>(count)) << seed;
        EXPECT_GE(count, 4);
        EXPECT_LE(count, 6);
        for (const glm::vec3& p : points) {
            const float dx = replay.Range(-10.0f, 10.0f);
            const float dz = replay.Range(-10.0f, 10.0f);
            EXPECT_FLOAT_EQ(p.x, centre.x + dx) << seed;
            EXPECT_FLOAT_EQ(p.z, centre.z + dz) << seed;
            EXPECT_FLOAT_EQ(p.y, -0.5f);
        }
    }
}

TEST(WanderSwim, OneFrameTowardThePoint) {
    struct Case {
        const char* what;
        glm::vec3 from, point;
        float speed, dt;
        glm::vec3 expected;
    };
    // Single-point lists, so a switch (when close) picks the same point again.
    const Case cases[] = {
        {"a step of speed x dt", {0, 0, 0}, {0, 0, 10}, 2, 0.5f, {0, 0, 1}},
        {"stops on the point", {0, 0, 0}, {0, 0, 1.5f}, 5, 1, {0, 0, 1.5f}},
        {"diagonal keeps the direction", {1, 0, 1}, {4, 0, 5}, 1, 1, {1.6f, 0, 1.8f}},
        {"no time, no move", {0, 0, 0}, {0, 0, 10}, 3, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Random random(3);
        Transform t;
        t.localPosition = c.from;
        glm::vec3 current = c.point;
        WanderSteps::Swim(random, t, {c.point}, current, 2, 4, c.speed, c.dt);
        EXPECT_NEAR(glm::length(t.localPosition - c.expected), 0, 1e-5f) << c.what;
    }
}

TEST(WanderSwim, TurnsByTheClampedFactorAndNotAtAllOnThePoint) {
    Random random(3);
    {
        Transform t;  // facing +z; the point is along +x
        glm::vec3 current(10, 0, 0);
        WanderSteps::Swim(random, t, {current}, current, 2, 4, 0, 1);  // factor 4 clamps to 1
        EXPECT_NEAR(glm::length(t.forward() - glm::vec3(1, 0, 0)), 0, 1e-4f) << "a full turn";
    }
    {
        Transform t;
        glm::vec3 current(10, 0, 0);
        WanderSteps::Swim(random, t, {current}, current, 2, 4, 0, 0.125f);  // half way
        const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(t.forward(), glm::vec3(0, 0, 1)), -1.0f, 1.0f)));
        EXPECT_NEAR(angle, 45.0f, 0.5f);
    }
    {
        Transform t;  // the only point is where it already is
        t.localPosition = {3, -0.5f, 3};
        t.localRotation = Transform::Euler({0, 30, 0});
        const glm::quat before = t.localRotation;
        glm::vec3 current = t.localPosition;
        WanderSteps::Swim(random, t, {current}, current, 2, 4, 1, 0.5f);
        EXPECT_EQ(t.localRotation, before) << "a zero way to go keeps the heading";
        EXPECT_EQ(t.localPosition, current);
    }
}

TEST(WanderSwim, ChoosesANewPointOnlyWithinTheSwitchDistance) {
    const std::vector<glm::vec3> points = {{0, 0, 50}, {50, 0, 0}, {-50, 0, 0}, {0, 0, -50}};
    for (uint64_t seed = 1; seed <= 20; seed++) {
        Random random(seed);
        Transform t;
        glm::vec3 current(0, 0, 1.5f);  // within 2
        WanderSteps::Swim(random, t, points, current, 2, 4, 0, 0.1f);
        EXPECT_NE(std::find(points.begin(), points.end(), current), points.end()) << "a wander point was chosen";
        glm::vec3 far(0, 0, 3);  // beyond 2: kept
        WanderSteps::Swim(random, t, points, far, 2, 4, 0, 0.1f);
        EXPECT_EQ(far, glm::vec3(0, 0, 3));
    }
}

TEST_F(SeaTest, FishWandersInItsPlaneUntilKnockedThenPhysicsHasIt) {
    GameObject* fish = Lay("SmallFish", {2, 0, 3});
    auto* swim = fish->GetComponent<FishSwimController>();
    auto* body = fish->GetComponent<Rigidbody>();
    auto* food = fish->GetComponent<FoodObject>();
    ASSERT_TRUE(swim && body && food);
    EXPECT_FLOAT_EQ(swim->swimSpeed, 1.6f) << "the template's speed";
    EXPECT_TRUE(body->isKinematic);
    for (const glm::vec3& p : swim->points) {
        EXPECT_LE(std::abs(p.x - 2), 10.0f);
        EXPECT_LE(std::abs(p.z - 3), 10.0f);
    }
    rig.Seconds(1);
    const glm::vec3 swum = fish->transform.localPosition;
    EXPECT_GT(glm::length(swum - glm::vec3(2, 0, 3)), 1.0f) << "it swims";
    EXPECT_LE(glm::length(swum - glm::vec3(2, 0, 3)), 1.6f + 1e-3f) << "no faster than its speed";

    food->GetHit();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(swim->enabled());
    const glm::vec3 knocked = fish->transform.localPosition;
    rig.Seconds(1);
    EXPECT_EQ(fish->transform.localPosition, knocked) << "no more wander; nothing pushes it";
    food->GetHit();
    EXPECT_FALSE(swim->enabled()) << "for good";
}

TEST_F(SeaTest, EatenFishStopsWanderingWithoutAKnock) {
    GameObject* fish = Lay("SmallFish");
    rig.Frames(2);
    fish->GetComponent<FoodObject>()->bEated = true;
    const glm::vec3 at = fish->transform.localPosition;
    rig.Seconds(0.5);
    EXPECT_EQ(fish->transform.localPosition, at);
    EXPECT_TRUE(fish->GetComponent<Rigidbody>()->isKinematic);
}
