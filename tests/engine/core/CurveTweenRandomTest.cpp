/*
 * Checks the helpers that shape values: keyed curves, easing functions, seeded random numbers,
 * smooth noise and tweens. All but the tweens are called directly and compared with known points
 * or bounds. The tween test loads a scene and lets engine ticks move the object, so its timing is
 * a count of ticks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Easing.h"
#include "engine/core/Perlin.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"

TEST(Curve, EvaluatesKeysTangentsAndClampsOutsideRange) {
    // A line from (0,0) to (10,100) with matching tangents is exactly linear.
    Curve line = Curve::Linear(0, 0, 10, 100);
    EXPECT_FLOAT_EQ(line.Evaluate(5), 50);
    EXPECT_FLOAT_EQ(line.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(42), 100);
    // Flat tangents ease in and out: the midpoint is the mean, a quarter is below a straight line.
    Curve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // Flat ends give 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
    EXPECT_FLOAT_EQ(Curve().Evaluate(3), 0);
}

TEST(Curve, ReadsJsonAndRejectsMalformedKeys) {
    Curve c;
    // Keys may be arrays or objects. The tangents of 2 match the slope (18 - 10) / 4, so the curve
    // is straight and gives 10 + 2 * 2 = 14 at time 2.
    ASSERT_TRUE(CurveFromJson(nlohmann::json::parse("[[0, 10, 2, 2], {\"time\": 4, \"value\": 18, \"in\": 2}]"), c));
    EXPECT_FLOAT_EQ(c.Evaluate(2), 14);
    const char* bad[] = {"{}", "[]", "[[1]]", "[[0, \"x\"]]", "[5]"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(CurveFromJson(nlohmann::json::parse(text), c, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // The curve still held the good keys when the first bad text was read, so failing has to
        // clear it.
        EXPECT_TRUE(c.empty()) << text;
    }
}

TEST(Easing, KnownPoints) {
    struct Case { Ease ease; float t; float expected; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},   {Ease::InQuad, 0.5f, 0.25f},  {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 1.0f, 1.0f},  {Ease::OutBounce, 1.0f, 1.0f}, {Ease::OutBack, 0.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
}

TEST(RandomSource, RangesKeepTheirEndsAndSeedsRepeat) {
    Random r(7);
    bool sawLow = false, sawHighMinusOne = false;
    for (int i = 0; i < 20000; i++) {
        // Whole-number ranges leave out the upper end, so this yields 3, 4 or 5, while float
        // ranges may touch both ends.
        const int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHighMinusOne |= v == 5;
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    // An empty range gives back its lower end.
    EXPECT_EQ(r.Range(4, 4), 4);
    Random a(99), b(99);
    for (int i = 0; i < 10; i++) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(PerlinNoise, StaysInRangeAndIsSmooth) {
    // Perlin noise has the same value at every whole-number grid point, so the uneven steps
    // matter: they land almost entirely between those points, on both sides of zero.
    for (float x = -5; x < 5; x += 0.37f)
        for (float y = -5; y < 5; y += 0.41f) {
            const float n = Perlin::Noise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            EXPECT_LT(std::fabs(Perlin::Noise(x + 0.01f, y) - n), 0.05f);
        }
    EXPECT_FLOAT_EQ(Perlin::Noise(2.5f, 1.5f), Perlin::Noise(2.5f, 1.5f));
}

TEST(Tweens, MoveScaleAndKillOnTheObject) {
    Engine engine;
    engine.RegisterScene(0, "t", [](Scene& s) { s.CreateObject("box"); });
    engine.LoadScene(0);
    engine.Tick(0.01);
    GameObject* box = engine.ActiveScene()->Find("box");
    Tween::Move(box, {10, 0, 0}, 1.0f, Ease::Linear);
    for (int i = 0; i < 50; i++) engine.Tick(0.01);
    // Fifty ticks of 0.01 s are half the tween, so x is near 5.
    EXPECT_NEAR(box->transform.position().x, 5.0f, 0.05f);
    for (int i = 0; i < 60; i++) engine.Tick(0.01);
    // After 1.1 s the tween is over, and x must rest on the target without overshoot.
    EXPECT_FLOAT_EQ(box->transform.position().x, 10.0f);

    Tween::Scale(box, {0, 0, 0}, 1.0f);
    engine.Tick(0.1);
    Tween::Kill(box);
    // Read after Kill: a tween still running would shrink the box further on the next tick.
    const float frozen = box->transform.localScale().x;
    engine.Tick(0.1);
    EXPECT_FLOAT_EQ(box->transform.localScale().x, frozen);
    EXPECT_FALSE(Tween::IsTweening(box));
}
