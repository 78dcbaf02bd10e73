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
        t.SetLocalPosition(c.from);
        glm::vec3 current = c.point;
        WanderSteps::Swim(random, t, {c.point}, current, 2, 4, c.speed, c.dt);
        EXPECT_NEAR(glm::length(t.localPosition() - c.expected), 0, 1e-5f) << c.what;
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
        t.SetLocalPosition({3, -0.5f, 3});
        t.SetLocalRotation(Transform::Euler({0, 30, 0}));
        const glm::quat before = t.localRotation();
        glm::vec3 current = t.localPosition();
        WanderSteps::Swim(random, t, {current}, current, 2, 4, 1, 0.5f);
        EXPECT_EQ(t.localRotation(), before) << "a zero way to go keeps the heading";
        EXPECT_EQ(t.localPosition(), current);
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
    const glm::vec3 swum = fish->transform.localPosition();
    EXPECT_GT(glm::length(swum - glm::vec3(2, 0, 3)), 1.0f) << "it swims";
    EXPECT_LE(glm::length(swum - glm::vec3(2, 0, 3)), 1.6f + 1e-3f) << "no faster than its speed";

    food->GetHit();
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(swim->enabled());
    const glm::vec3 knocked = fish->transform.localPosition();
    rig.Seconds(1);
    // A second of wander would be 1.6; the body's round trip through the plane's space may move the last bits.
    EXPECT_LT(glm::length(fish->transform.localPosition() - knocked), 1e-5f) << "no more wander; nothing pushes it";
    food->GetHit();
    EXPECT_FALSE(swim->enabled()) << "for good";
}

TEST_F(SeaTest, EatenFishStopsWanderingWithoutAKnock) {
    GameObject* fish = Lay("SmallFish");
    rig.Frames(2);
    fish->GetComponent<FoodObject>()->bEated = true;
    const glm::vec3 at = fish->transform.localPosition();
    rig.Seconds(0.5);
    EXPECT_EQ(fish->transform.localPosition(), at);
    EXPECT_TRUE(fish->GetComponent<Rigidbody>()->isKinematic);
}

namespace {
// One fish swum frame by frame and one swum every `every` frames with the time summed, on twin
// random streams; what each did, frame by frame.
struct TwinSwim {
    struct Track {
        std::vector<glm::vec3> at;              // after each of its steps
        std::vector<glm::vec3> forward;
        std::vector<glm::vec3> switchedTo;      // the points it chose, in order
        std::vector<int> switchedOn;            // the frames it chose them
    };
    Track fine, coarse;
    TwinSwim(const std::vector<glm::vec3>& points, glm::vec3 start, glm::quat facing, glm::vec3 first, float speed,
             int every, int frames, uint64_t seed) {
        Random fineRandom(seed), coarseRandom(seed);
        Transform a, b;
        a.SetLocalPosition(start);
        b.SetLocalPosition(start);
        a.SetLocalRotation(facing);
        b.SetLocalRotation(facing);
        glm::vec3 aim[2] = {first, first};
        const float dt = 1.0f / 120;
        auto step = [&](Random& random, Transform& t, int k, Track& track, float seconds, int frameCount, int frame) {
            const glm::vec3 before = aim[k];
            WanderSteps::Swim(random, t, points, aim[k], 2, 4, speed, seconds, frameCount);
            if (aim[k] != before) {
                track.switchedTo.push_back(aim[k]);
                track.switchedOn.push_back(frame);
            }
            track.at.push_back(t.localPosition());
            track.forward.push_back(t.forward());
        };
        for (int frame = 1; frame <= frames; frame++) {
            step(fineRandom, a, 0, fine, dt, 1, frame);
            if (frame % every == 0) step(coarseRandom, b, 1, coarse, dt * static_cast<float>(every), every, frame);
        }
    }
};

// The angle between two directions, exact near zero (where an arc cosine is not).
float Degrees(glm::vec3 a, glm::vec3 b) {
    const float chord = glm::length(glm::normalize(a) - glm::normalize(b));
    return glm::degrees(2.0f * std::asin(std::min(1.0f, chord / 2.0f)));
}
}  // namespace

TEST(WanderSwim, ACoarseStepCoversTheFramesItStandsFor) {
    // One long way to a point behind and beside it: the turn and the run of four frames in one step
    // end where four frames end, facing as they face.
    struct Case {
        glm::vec3 point;
        float speed;
        int every;
    };
    for (const Case& c : {Case{{-30, -0.5f, -40}, 1.6f, 4}, Case{{40, 0, -20}, 2.5f, 2}, Case{{0, -0.5f, -50}, 1.0f, 8}}) {
        const TwinSwim twin({c.point}, {0, 0, 0}, glm::quat(1, 0, 0, 0), c.point, c.speed, c.every, 6 * 120, 1);
        ASSERT_EQ(twin.coarse.at.size(), twin.fine.at.size() / static_cast<size_t>(c.every));
        float worstTurn = 0;
        for (size_t i = 0; i < twin.coarse.at.size(); i++) {
            const size_t same = (i + 1) * static_cast<size_t>(c.every) - 1;  // the fine frame it stands for
            ASSERT_NEAR(glm::length(twin.coarse.at[i] - twin.fine.at[same]), 0.0f, 1e-3f) << c.every << " step " << i;
            worstTurn = std::max(worstTurn, Degrees(twin.coarse.forward[i], twin.fine.forward[same]));
        }
        EXPECT_LT(worstTurn, 0.05f) << c.every;
        EXPECT_GT(Degrees(twin.fine.forward.front(), twin.fine.forward.back()), 90.0f) << "it did turn";
        EXPECT_LT(Degrees(twin.coarse.forward.back(), twin.fine.forward.back()), 0.1f) << "and ends facing the same way";
    }
}

TEST(WanderSwim, ACoarselySwumFishTakesTheSameRouteAndFallsBehindOnlyByItsSteps) {
    for (uint64_t seed : {3ull, 8ull, 21ull, 34ull}) {
        Random layout(seed);
        const std::vector<glm::vec3> points = WanderSteps::MakePoints(layout, {0, 0, 0}, 10, -0.5f);
        const int every = 4;
        const TwinSwim twin(points, {0, 0, 0}, Transform::Euler({0, 70, 0}), points.front(), 1.6f, every, 30 * 120, seed);
        ASSERT_GE(twin.fine.switchedTo.size(), 4u) << seed;
        const size_t legs = std::min(twin.fine.switchedTo.size(), twin.coarse.switchedTo.size());
        EXPECT_GE(legs + 1, twin.fine.switchedTo.size()) << "no leg left out";
        for (size_t k = 0; k < legs; k++) {
            EXPECT_EQ(twin.coarse.switchedTo[k], twin.fine.switchedTo[k]) << seed << " leg " << k;
            // It sees the way to switch only on its own frames: never before the fine one, and behind
            // by at most a cycle for each time either chose (a fish near its point chooses each frame).
            const int lag = twin.coarse.switchedOn[k] - twin.fine.switchedOn[k];
            EXPECT_GE(lag, 0) << seed << " leg " << k;
            EXPECT_LE(lag, every * static_cast<int>(k + 1) * 4) << seed << " leg " << k;
        }
        // Each coarse place is on the fine route, a little before the frame it stands for.
        float offRoute = 0;
        for (size_t i = 0; i < twin.coarse.at.size(); i++) {
            const size_t same = (i + 1) * static_cast<size_t>(every) - 1;
            float nearest = 1e9f;
            for (size_t j = same > 360 ? same - 360 : 0; j <= same; j++)
                nearest = std::min(nearest, glm::length(twin.coarse.at[i] - twin.fine.at[j]));
            offRoute = std::max(offRoute, nearest);
        }
        EXPECT_LT(offRoute, 0.25f) << seed;
    }
}
