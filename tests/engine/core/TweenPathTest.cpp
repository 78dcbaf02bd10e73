// The looping path tweens of the flyers, which keep their sampled curve between frames, against the
// plain evaluation (sample the curve, walk it to the fraction), and the look rotation they turn by.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/CurveRun.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"

namespace {
// The point at fraction u of the polyline's length, walked from the start every time.
glm::vec3 Walk(const std::vector<glm::vec3>& line, float u) {
    // Walks in two passes: the first adds up the lengths, the second uses up u * total one segment
    // at a time. With segments 3 and 1 long and u = 0.875 the distance is 3.5; the first segment
    // takes 3, and the 0.5 left lands half way along the second. The line needs at least one
    // point.
    float total = 0;
    for (size_t i = 1; i < line.size(); i++) total += glm::length(line[i] - line[i - 1]);
    if (total <= 0) return line.front();
    float d = std::clamp(u, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < line.size(); i++) {
        const float seg = glm::length(line[i] - line[i - 1]);
        // A repeated point makes a segment of length 0; without the seg > 0 test a distance of 0
        // there would divide 0 by 0. Such a segment is passed over and takes nothing off d.
        if (d <= seg && seg > 0) return line[i - 1] + (line[i] - line[i - 1]) * (d / seg);
        d -= seg;
    }
    // Rounding can leave a sliver of d after the last segment when u is 1, so the end point itself
    // is the answer.
    return line.back();
}

// The rotation whose columns are the right, up and forward of the basis, by glm's own conversion.
glm::quat BasisRotation(glm::vec3 forward, glm::vec3 up) {
    // The forward given must have a length, as normalizing a zero vector gives no direction; the
    // test below skips such pairs.
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // With up along forward the cross product vanishes, so the z axis stands in for up: forward
    // (0, 3, 0) with up (0, 1, 0) gets the right (-1, 0, 0). When forward lies along z as well,
    // that vanishes too and the x axis is taken as the right.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    // f and r are unit and square to each other, so their cross product is a unit up and the three
    // columns form a proper rotation, which quat_cast needs. The up passed in only picks the side;
    // it need not be square to forward.
    return glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
}

// A scene with one runner under a holder. The scene's callback fills in runner through the
// captured this, so a Loop must stay where it was built, and runner is read only after the load
// and the first tick.
struct Loop {
    Engine engine;
    GameObject* runner = nullptr;
    Loop() {
        engine.RegisterScene(0, "loop", [this](Scene& s) { runner = s.CreateObject("runner", s.CreateObject("holder")); });
        engine.LoadScene(0);
        engine.Tick(0.001);
        runner->transform.parent()->transform.SetLocalPosition({3, 1, -2});  // world and local differ
    }
    // Ticking this runner directly moves the tweens by exactly the step a test chooses, without a
    // whole engine frame.
    TweenRunner& tweens() { return engine.ActiveScene()->tweens; }
};

// Six points a sixth of a turn apart, on a flattened ring that also rises and falls. The first is
// centre + (radius, 0, 0) and is not repeated at the end: joining the last to it is left to the
// closed option.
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
        // Random vectors can come out almost zero, where normalizing magnifies rounding and the
        // two sides could differ for no good reason.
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
    // The loop above skips a zero forward, so it is checked here by itself. The quaternion's w
    // comes first, which makes (1, 0, 0, 0) the identity.
    EXPECT_EQ(Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)) << "no way to face keeps the identity";
}

TEST(CurveTween, ClosedLoopIsWhereTheWalkAlongItsCurveSaysEveryFrameAndFollowsMovedPoints) {
    Loop loop;
    std::vector<glm::vec3> points = Ring(5, {0, 3, 0});
    Tween::PathOptions options;
    options.closed = true;
    options.orient = true;
    options.loop = true;
    // A lap is about 90 frames, so the 300 frames cross the lap's end three times, and the points
    // move part way through the third lap.
    const float lap = 0.75f, dt = 1.0f / 120;
    Tween::MoveCurve(loop.runner, &points, lap, options, loop.runner);
    float elapsed = 0;  // of the lap under way, as the runner counts it
    bool lapDone = false;
    for (int frame = 0; frame < 300; frame++) {
        if (frame == 200)
            for (glm::vec3& p : points) p += glm::vec3(0, 0, 40);  // recentred: the curve is made again
        // The frame that ends a lap stands at t = 1, and the next starts again from a single dt:
        // time beyond the lap's end is dropped, not carried over.
        if (lapDone) elapsed = 0;
        elapsed += dt;
        const float t = std::min(1.0f, elapsed / lap);
        lapDone = t >= 1.0f;
        loop.tweens().Tick(dt, dt);
        // Sampled afresh from the points as they now are, so on frame 200 the tween has to follow
        // the moved points in that very tick.
        const std::vector<glm::vec3> line = Tween::CurvePath(points, options.samplesPerSegment, true);
        const glm::vec3 here = Walk(line, t);
        const glm::vec3 at = loop.runner->transform.position();
        ASSERT_NEAR(glm::length(at - here), 0.0f, 1e-4f) << "frame " << frame << " t " << t;
        const float ahead = t + options.lookAhead;
        // Looking past the end of a closed loop wraps to its start: a t of 0.99 with a lookAhead
        // of 0.02 would look at 0.01.
        const glm::vec3 way = Walk(line, ahead <= 1 ? ahead : ahead - 1) - here;
        // A cosine above 0.9999 allows less than one degree between the two directions.
        ASSERT_GT(glm::dot(loop.runner->transform.forward(), glm::normalize(way)), 0.9999f) << "frame " << frame;
    }
}

TEST(CurveTween, OpenPathWithRepeatedPointsEndsOnItsLastAndLooksBack) {
    Loop loop;
    // Coincident neighbours, at the start as well as in the middle, give stretches where a
    // careless walk or look direction would divide by zero.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 0}, {4, 2, 6}, {4, 2, 6}, {10, 0, 0}};
    Tween::PathOptions options;
    options.orient = true;
    const float duration = 0.5f, dt = 1.0f / 120;
    Tween::MoveCurve(loop.runner, &points, duration, options, loop.runner);
    const std::vector<glm::vec3> line = Tween::CurvePath(points, options.samplesPerSegment, false);
    float elapsed = 0;
    // The path takes about 60 frames; the rest tick after the tween has finished and must leave
    // the runner on the last point.
    for (int frame = 0; frame < 70; frame++) {  // a little past its end
        elapsed += dt;
        const float t = std::min(1.0f, elapsed / duration);
        loop.tweens().Tick(dt, dt);
        ASSERT_NEAR(glm::length(loop.runner->transform.position() - Walk(line, t)), 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(glm::length(loop.runner->transform.position() - points.back()), 0.0f, 1e-5f);
    // At the end of an open path nothing lies ahead to look at, so the direction expected is from
    // the point lookAhead before the end to the end itself.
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
    // Started before the gate goes into the options, so only the second loop is given it.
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
        // Holds on closed frames too: nothing has opened the gate since the last tick that shut
        // it.
        EXPECT_FALSE(gate) << "the tween closes it";
        const glm::vec3 after = loop.runner->transform.position();
        if (!opened) {
            ASSERT_EQ(after, before) << "held on frame " << frame;
            continue;
        }
        moves++;
        // The gated loop's clock runs on while it is held, so one opened tick covers four frames
        // of travel and brings it level with the free one.
        ASSERT_NEAR(glm::length(after - free.runner->transform.position()), 0.0f, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(glm::dot(loop.runner->transform.forward(), free.runner->transform.forward()), 1.0f, 1e-5f);
    }
    // Opened on frames 0, 4, 8 and so on up to 236, which makes 60 of the 240.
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
    // About a third of a 60-frame lap, well away from the first point, so the jump below can be
    // told from standing still.
    for (int frame = 0; frame < 20; frame++) loop.tweens().Tick(dt, dt);
    Tween::Kill(loop.runner, true);
    EXPECT_NEAR(glm::length(loop.runner->transform.position() - points.front()), 0.0f, 1e-4f) << "at the end of its lap";
    ASSERT_TRUE(Tween::IsTweening(loop.runner)) << "the next lap is under way";
    // The new lap takes the place of the killed one; two left running would both be moving the
    // runner.
    EXPECT_EQ(loop.tweens().Count(), 1u);
    const std::vector<glm::vec3> line = Tween::CurvePath(points, options.samplesPerSegment, true);
    // Time is counted from the kill, not from the old lap: frame 30 is 0.25 s into a lap of 0.5 s,
    // half way round.
    for (int frame = 1; frame <= 30; frame++) {
        loop.tweens().Tick(dt, dt);
        ASSERT_NEAR(glm::length(loop.runner->transform.position() - Walk(line, float(frame) * dt / lap)), 0.0f, 1e-4f)
            << "frame " << frame << " of the new lap";
    }
    // Without the complete flag the loop ends for good and no further lap is begun.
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
    // The two value tweens last 10 s, far longer than the test, and stand on either side of the
    // loop so that their order shows whether its restarts disturb the list.
    Tween::Value(other->AddComponent<Component>(), 0, 1, 10.0f, [&](float) { order.push_back(1); });
    // The owner is a different object from the runner, so it can be destroyed while the runner
    // lives on to have its place checked.
    Tween::MoveCurve(loop.runner, &points, 0.05f, options, owner);  // a lap of six frames
    Tween::Value(other->GetComponent<Component>(), 0, 1, 10.0f, [&](float) { order.push_back(2); });
    for (int frame = 0; frame < 30; frame++) loop.tweens().Tick(1.0f / 120, 1.0f / 120);
    EXPECT_EQ(loop.tweens().Count(), 3u) << "laps come one after another, never two at once";
    order.clear();
    loop.tweens().Tick(1.0f / 120, 1.0f / 120);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loop.engine.ActiveScene()->Destroy(owner);
    loop.engine.Tick(1.0 / 120);
    // Read after the engine's tick, so that only movement made once the owner is gone would count
    // against it.
    const glm::vec3 at = loop.runner->transform.position();
    for (int frame = 0; frame < 20; frame++) loop.tweens().Tick(1.0f / 120, 1.0f / 120);
    EXPECT_EQ(loop.runner->transform.position(), at) << "its owner went: it stopped where it was";
    EXPECT_FALSE(Tween::IsTweening(loop.runner));
}

namespace {
// Compares bytes where == would compare numbers: -0 and 0 count as different here.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two copies of one chain of parents, each ending in a flyer: one is placed through a kept parent
// space, the other by the transform itself.
struct Twins {
    Engine engine;
    std::vector<GameObject*> chainA, chainB;
    GameObject *a = nullptr, *b = nullptr;
    explicit Twins(int depth) {
        engine.RegisterScene(0, "twins", [this, depth](Scene& s) {
            for (int i = 0; i < depth; i++) {
                // Each object hangs under the one before, so the front of a chain is its top and
                // the back is the flyer's parent. At depth 0 the flyers have no parent.
                chainA.push_back(s.CreateObject("a", chainA.empty() ? nullptr : chainA.back()));
                chainB.push_back(s.CreateObject("b", chainB.empty() ? nullptr : chainB.back()));
            }
            a = s.CreateObject("flyer", chainA.empty() ? nullptr : chainA.back());
            b = s.CreateObject("flyer", chainB.empty() ? nullptr : chainB.back());
        });
        engine.LoadScene(0);
        engine.Tick(0.001);
    }
    // Makes one change to the same level of both chains. They must stay alike to the bit, or the
    // flyers' local values could not be compared.
    template <typename F>
    void Both(size_t level, F&& change) {
        change(chainA[level]->transform);
        change(chainB[level]->transform);
    }
};
}  // namespace

TEST(CurveTween, AKeptParentSpacePlacesAndTurnsToTheVeryBitsTheTransformWould) {
    // Chains of each depth the flyers hang at, and one deeper than is kept (asked afresh each time).
    for (int depth : {0, 1, 2, 3, 4, 5}) {
        Twins twins(depth);
        for (size_t i = 0; i < twins.chainA.size(); i++)
            twins.Both(i, [i](Transform& t) {
                // Every level gets its own numbers, the second (6, -3, 0.25) for its position, so
                // levels combined in the wrong order would show.
                const float k = float(i + 1);
                t.SetLocalPosition({3 * k, -1.5f * k, 0.25f});
                t.SetLocalRotation(glm::normalize(glm::quat(1, 0.1f * k, -0.3f, 0.05f * k)));
                t.SetLocalScale({1.0f + 0.5f * k, 0.75f, 2.0f});  // not the same on every axis
            });
        // One space serves all 40 steps, so anything it keeps from before a change to the chain
        // would spoil a later step.
        ParentSpace space;
        Random random(7 + uint32_t(depth));
        for (int step = 0; step < 40; step++) {
            // The chain stands still for most steps; now and then some part of it changes.
            if (depth > 0) {
                // Only reached with a parent present: on an empty chain size() - 1 would wrap
                // round to a huge index.
                const size_t top = 0, last = twins.chainA.size() - 1;
                if (step == 10) twins.Both(top, [](Transform& t) { t.SetLocalPosition(t.localPosition() + glm::vec3(0, 0, 40)); });
                if (step == 15) twins.Both(last, [](Transform& t) { t.SetLocalRotation(glm::normalize(glm::quat(0.8f, 0, 0.6f, 0.1f))); });
                if (step == 20) twins.Both(last, [](Transform& t) { t.SetLocalScale({0.5f, 0.5f, 3.0f}); });
                // Negative zeros in the parent's place, because a shortcut in the sums could lose
                // the sign and the comparison is by bits.
                if (step == 25) twins.Both(top, [](Transform& t) { t.SetLocalPosition({-0.0f, 2, -0.0f}); });
                if (step == 30 && depth > 1) {
                    // Hung one level higher: the same depth of chain no longer holds.
                    twins.a->SetParent(twins.chainA[last - 1], false);
                    twins.b->SetParent(twins.chainB[last - 1], false);
                }
            }
            const glm::vec3 here = random.InsideUnitSphere() * 20.0f;
            const glm::quat facing = Transform::LookRotation(random.InsideUnitSphere() + glm::vec3(0, 0, 0.1f));
            // Asked on every step before Place and Turn, since the chain may have changed since
            // the last one.
            const bool kept = space.Ready(twins.a->transform);
            // From step 30 a chain of more than one parent is one shorter, so one that was a
            // single level too deep to be kept becomes one that can be.
            const int chain = depth > 1 && step >= 30 ? depth - 1 : depth;
            EXPECT_EQ(kept, chain > 0 && chain <= ParentSpace::kDeepest) << "depth " << depth << " step " << step;
            if (kept) {
                space.Place(twins.a->transform, here);
                space.Turn(twins.a->transform, facing);
            } else {
                twins.a->transform.SetPosition(here);
                twins.a->transform.SetRotation(facing);
            }
            twins.b->transform.SetPosition(here);
            twins.b->transform.SetRotation(facing);
            ASSERT_TRUE(SameBits(twins.a->transform.localPosition(), twins.b->transform.localPosition()))
                << "depth " << depth << " step " << step;
            ASSERT_TRUE(SameBits(twins.a->transform.localRotation(), twins.b->transform.localRotation()))
                << "depth " << depth << " step " << step;
        }
    }
}

TEST(CurveTween, ACurveIsMadeAgainOnlyWhenItsPointsChangeAsNumbers) {
    const std::vector<glm::vec3> ring = Ring(5, {0, 0, 0});  // its first point has a z of 0
    struct Case {
        const char* what;
        std::function<void(std::vector<glm::vec3>&)> change;
        bool remade;
    };
    const float nan = std::nanf("");
    const std::vector<Case> cases = {
        {"the same points", [](std::vector<glm::vec3>&) {}, false},
        {"a -0 for a 0", [](std::vector<glm::vec3>& p) { p[0].z = -0.0f; }, false},
        {"a point moved a little", [](std::vector<glm::vec3>& p) { p[2].x += 0.001f; }, true},
        {"a point fewer", [](std::vector<glm::vec3>& p) { p.pop_back(); }, true},
        {"a point that is not a number", [nan](std::vector<glm::vec3>& p) { p[3].y = nan; }, true},
    };
    for (const Case& c : cases) {
        std::vector<glm::vec3> points = ring;
        c.change(points);
        // This track gets the same points twice; fromRing below gets the ring first and then the
        // changed points.
        CurveTrack track;
        track.Follow(points, 10, true);
        // Asked again with the points the case leaves: a curve made afresh starts its search anew.
        track.hereHint = 7;
        // The planted 7 survives if the curve is kept and turns to 1 if it is made again, which
        // shows from outside which of the two happened.
        track.Follow(points, 10, true);
        // NaN is not equal even to itself, so points holding one look changed on each call and the
        // curve is remade though nothing moved.
        const bool nanCase = std::isnan(points.size() > 3 ? points[3].y : 0.0f);
        EXPECT_EQ(track.hereHint == 1, nanCase) << c.what << ": unchanged points keep their curve";

        // Made from the ring, then asked with the case's points.
        CurveTrack fromRing;
        fromRing.Follow(ring, 10, true);
        const std::vector<glm::vec3> before = fromRing.line;
        fromRing.hereHint = 7;
        fromRing.Follow(points, 10, true);
        EXPECT_EQ(fromRing.hereHint == 1, c.remade) << c.what;
        // For the -0 case the old samples must still be there, bit for bit, not ones worked out
        // anew.
        const std::vector<glm::vec3> expected = c.remade ? Tween::CurvePath(points, 10, true) : before;
        ASSERT_EQ(fromRing.line.size(), expected.size()) << c.what;
        // By bytes, since samples that are NaN would fail an == even against themselves.
        EXPECT_EQ(std::memcmp(fromRing.line.data(), expected.data(), expected.size() * sizeof(glm::vec3)), 0) << c.what;
    }
}
