// The looping path tweens of the flyers, which keep their sampled curve between frames, against the
// plain evaluation (sample the curve, walk it to the fraction), and the look rotation they turn by.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"

namespace {
// The point at fraction u of the polyline's length, walked from the start every time.
glm::vec3 Walk(const std::vector<glm::vec3>& line, float u) {
    float total = 0;
    for (size_t i = 1; i < line.size(); i++) total += glm::length(line[i] - line[i - 1]);
    if (total <= 0) return line.front();
    float d = std::clamp(u, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < line.size(); i++) {
        const float seg = glm::length(line[i] - line[i - 1]);
        if (d <= seg && seg > 0) return line[i - 1] + (line[i] - line[i - 1]) * (d / seg);
        d -= seg;
    }
    return line.back();
}

// The rotation whose columns are the right, up and forward of the basis, by glm's own conversion.
glm::quat BasisRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
}

struct Loop {
    Engine engine;
    GameObject* runner = nullptr;
    Loop() {
        engine.RegisterScene(0, "loop", [this](Scene& s) { runner = s.CreateObject("runner", s.CreateObject("holder")); });
        engine.LoadScene(0);
        engine.Tick(0.001);
        runner->transform.parent()->transform.SetLocalPosition({3, 1, -2});  // world and local differ
    }
    TweenRunner& tweens() { return engine.ActiveScene()->tweens; }
};

std::vector<glm::vec3> Ring(float radius, glm::vec3 centre) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 6; i++) {
        const float a = 6.2831853f * float(i) / 6.0f;
        ring.push_back(centre + glm::vec3(std::cos(a) * radius, 0.8f * std::sin(a), std::sin(a) * radius * 0.6f));
    }
    return ring;
}
}  // namespace

TEST(LookRotation, FacesTheWayAndKeepsUpAsTheBasisDoes) {
    Random random(17);
    std::vector<std::pair<glm::vec3, glm::vec3>> cases = {
        {{0, 0, 1}, {0, 1, 0}},   {{0, 0, -1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}},
        {{0, 3, 0}, {0, 1, 0}},   {{0, -2, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, 1}},  {{0.3f, -0.1f, -5}, {0, 1, 0}},
        {{1, 1, 1}, {0, 0, 2}},   {{-2, 0.5f, 0.01f}, {1, 1, 0}},
    };
    for (int i = 0; i < 200; i++) cases.push_back({random.InsideUnitSphere() * 10.0f, random.InsideUnitSphere()});
    for (const auto& [forward, up] : cases) {
        if (glm::length(forward) < 1e-3f || glm::length(up) < 1e-3f) continue;
        const glm::quat q = Transform::LookRotation(forward, up);
        const glm::quat expected = BasisRotation(forward, up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(q * glm::vec3(0, 0, 1) - glm::normalize(forward)), 0.0f, 1e-5f) << "faces the way";
        EXPECT_NEAR(glm::length(q * glm::vec3(0, 1, 0) - expected * glm::vec3(0, 1, 0)), 0.0f, 1e-5f) << "the same up";
        // The very quaternion, sign and all, so a blend toward it takes the same way round.
        EXPECT_NEAR(glm::length(glm::vec4(q.w, q.x, q.y, q.z) - glm::vec4(expected.w, expected.x, expected.y, expected.z)),
                    0.0f, 1e-5f);
    }
    EXPECT_EQ(Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)) << "no way to face keeps the identity";
}

TEST(CurveTween, ClosedLoopIsWhereTheWalkAlongItsCurveSaysEveryFrameAndFollowsMovedPoints) {
    Loop loop;
    std::vector<glm::vec3> points = Ring(5, {0, 3, 0});
    Tween::PathOptions options;
    options.closed = true;
    options.orient = true;
    options.loop = true;
    const float lap = 0.75f, dt = 1.0f / 120;
    Tween::MoveCurve(loop.runner, &points, lap, options, loop.runner);
    float elapsed = 0;  // of the lap under way, as the runner counts it
    bool lapDone = false;
    for (int frame = 0; frame < 300; frame++) {
        if (frame == 200)
            for (glm::vec3& p : points) p += glm::vec3(0, 0, 40);  // recentred: the curve is made again
        if (lapDone) elapsed = 0;
        elapsed += dt;
        const float t = std::min(1.0f, elapsed / lap);
        lapDone = t >= 1.0f;
        loop.tweens().Tick(dt, dt);
        const std::vector<glm::vec3> line = Tween::CurvePath(points, options.samplesPerSegment, true);
        const glm::vec3 here = Walk(line, t);
        const glm::vec3 at = loop.runner->transform.position();
        ASSERT_NEAR(glm::length(at - here), 0.0f, 1e-4f) << "frame " << frame << " t " << t;
        const float ahead = t + options.lookAhead;
        const glm::vec3 way = Walk(line, ahead <= 1 ? ahead : ahead - 1) - here;
        ASSERT_GT(glm::dot(loop.runner->transform.forward(), glm::normalize(way)), 0.9999f) << "frame " << frame;
    }
}

TEST(CurveTween, OpenPathWithRepeatedPointsEndsOnItsLastAndLooksBack) {
    Loop loop;
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 0}, {4, 2, 6}, {4, 2, 6}, {10, 0, 0}};
    Tween::PathOptions options;
    options.orient = true;
    const float duration = 0.5f, dt = 1.0f / 120;
    Tween::MoveCurve(loop.runner, &points, duration, options, loop.runner);
    const std::vector<glm::vec3> line = Tween::CurvePath(points, options.samplesPerSegment, false);
    float elapsed = 0;
    for (int frame = 0; frame < 70; frame++) {  // a little past its end
        elapsed += dt;
        const float t = std::min(1.0f, elapsed / duration);
        loop.tweens().Tick(dt, dt);
        ASSERT_NEAR(glm::length(loop.runner->transform.position() - Walk(line, t)), 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(glm::length(loop.runner->transform.position() - points.back()), 0.0f, 1e-5f);
    const glm::vec3 last = glm::normalize(points.back() - Walk(line, 1.0f - options.lookAhead));
    EXPECT_GT(glm::dot(loop.runner->transform.forward(), last), 0.999f) << "along the way it came";
    EXPECT_FALSE(Tween::IsTweening(loop.runner));
}

TEST(CurveTween, AGatedLoopMovesOnlyWhenOpenedAndThenIsWhereItsTimeSays) {
    Loop loop;
    Loop free;  // the same loop, ungated
    std::vector<glm::vec3> points = Ring(4, {0, 2, 0});
    bool gate = true;
    Tween::PathOptions options;
    options.closed = true;
    options.orient = true;
    options.loop = true;
    Tween::MoveCurve(free.runner, &points, 1.0f, options, free.runner);
    options.gate = &gate;
    Tween::MoveCurve(loop.runner, &points, 1.0f, options, loop.runner);
    int moves = 0;
    for (int frame = 0; frame < 240; frame++) {
        const glm::vec3 before = loop.runner->transform.position();
        const bool opened = frame % 4 == 0;
        if (opened) gate = true;
        loop.tweens().Tick(1.0f / 120, 1.0f / 120);
        free.tweens().Tick(1.0f / 120, 1.0f / 120);
        EXPECT_FALSE(gate) << "the tween closes it";
        const glm::vec3 after = loop.runner->transform.position();
        if (!opened) {
            ASSERT_EQ(after, before) << "held on frame " << frame;
            continue;
        }
        moves++;
        ASSERT_NEAR(glm::length(after - free.runner->transform.position()), 0.0f, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(glm::dot(loop.runner->transform.forward(), free.runner->transform.forward()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(moves, 60);
}

TEST(CurveTween, ALoopKilledWithCompleteJumpsToItsEndAndRunsOneMoreLapFromThere) {
    Loop loop;
    std::vector<glm::vec3> points = Ring(5, {0, 3, 0});
    Tween::PathOptions options;
    options.closed = true;
    options.loop = true;
    const float lap = 0.5f, dt = 1.0f / 120;
    Tween::MoveCurve(loop.runner, &points, lap, options, loop.runner);
    for (int frame = 0; frame < 20; frame++) loop.tweens().Tick(dt, dt);
    Tween::Kill(loop.runner, true);
    EXPECT_NEAR(glm::length(loop.runner->transform.position() - points.front()), 0.0f, 1e-4f) << "at the end of its lap";
    ASSERT_TRUE(Tween::IsTweening(loop.runner)) << "the next lap is under way";
    EXPECT_EQ(loop.tweens().Count(), 1u);
    const std::vector<glm::vec3> line = Tween::CurvePath(points, options.samplesPerSegment, true);
    for (int frame = 1; frame <= 30; frame++) {
        loop.tweens().Tick(dt, dt);
        ASSERT_NEAR(glm::length(loop.runner->transform.position() - Walk(line, float(frame) * dt / lap)), 0.0f, 1e-4f)
            << "frame " << frame << " of the new lap";
    }
    Tween::Kill(loop.runner);
    EXPECT_FALSE(Tween::IsTweening(loop.runner));
}

TEST(CurveTween, ALoopEndsWithItsOwnerAndLeavesTheOtherTweensInTheirOrder) {
    Loop loop;
    std::vector<glm::vec3> points = Ring(3, {0, 1, 0});
    GameObject* owner = loop.engine.ActiveScene()->CreateObject("owner");
    GameObject* other = loop.engine.ActiveScene()->CreateObject("other");
    Tween::PathOptions options;
    options.closed = true;
    options.loop = true;
    std::vector<int> order;
    Tween::Value(other->AddComponent<Component>(), 0, 1, 10.0f, [&](float) { order.push_back(1); });
    Tween::MoveCurve(loop.runner, &points, 0.05f, options, owner);  // a lap of six frames
    Tween::Value(other->GetComponent<Component>(), 0, 1, 10.0f, [&](float) { order.push_back(2); });
    for (int frame = 0; frame < 30; frame++) loop.tweens().Tick(1.0f / 120, 1.0f / 120);
    EXPECT_EQ(loop.tweens().Count(), 3u) << "laps come one after another, never two at once";
    order.clear();
    loop.tweens().Tick(1.0f / 120, 1.0f / 120);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loop.engine.ActiveScene()->Destroy(owner);
    loop.engine.Tick(1.0 / 120);
    const glm::vec3 at = loop.runner->transform.position();
    for (int frame = 0; frame < 20; frame++) loop.tweens().Tick(1.0f / 120, 1.0f / 120);
    EXPECT_EQ(loop.runner->transform.position(), at) << "its owner went: it stopped where it was";
    EXPECT_FALSE(Tween::IsTweening(loop.runner));
}
