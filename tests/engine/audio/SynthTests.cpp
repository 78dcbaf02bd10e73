/*
 * Checks the sound-building functions, sampling the envelope directly and otherwise measuring the
 * buffers they fill by peak, RMS level, zero crossings or length. Expected figures follow from the
 * inputs, with wider tolerances or plain bounds where a filter, a glide or an effect makes them
 * approximate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

using namespace Synth;

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Adsr env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, level;
    };
    // The release lies inside the 1 s length, from 0.8 s on, so 0.9 s is halfway down from 0.5,
    // giving 0.25.
    const Case cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.5f, 0.5f},
                          {0.9f, 0.25f}, {1.0f, 0.0f}, {-0.1f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(EnvelopeAt(env, c.t, 1.0f), c.level, 1e-4f) << c.t;
}

static float RmsAfterLowPass(float hz, float cutoff) {
    Buffer b = Silence(0.5f);
    AddTone(b, 0, 0.5f, Tone{Wave::Sine, hz, 0, 1.0f, {0.0001f, 0.0001f, 1.0f, 0}});
    LowPass(b, cutoff, 2);
    double sum = 0;
    // Only the second half is measured, when the filter has settled. An untouched full-level sine
    // has an RMS of 1 / sqrt(2), about 0.707.
    for (size_t i = b.size() / 2; i < b.size(); i++) sum += b[i] * b[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size() / 2)));
}

TEST(Synth, LowPassKeepsLowTonesAndCutsHighOnes) {
    EXPECT_GT(RmsAfterLowPass(100, 1000), 0.65f);
    EXPECT_LT(RmsAfterLowPass(8000, 1000), 0.1f);
}

TEST(Synth, ToneGlidesBetweenItsFrequencies) {
    // Count zero crossings in the first and last tenth of a glide from 200 Hz to 800 Hz.
    Buffer b = Silence(1.0f);
    AddTone(b, 0, 1.0f, Tone{Wave::Sine, 200, 800, 0.5f, {0.0001f, 0.0001f, 1.0f, 0}});
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; i++)
            if ((b[i - 1] < 0) != (b[i] < 0)) n++;
        return n;
    };
    const size_t tenth = b.size() / 10;
    // The figures fit a glide by equal ratios: 5% of the way is 200 * 4^0.05 = 214 Hz, or about 21
    // cycles in 0.1 s with two crossings each.
    EXPECT_NEAR(crossings(0, tenth), 2 * 20 * 1.07, 4);            // about 214 Hz on average
    EXPECT_NEAR(crossings(b.size() - tenth, b.size()), 2 * 20 * 3.73, 6);  // about 746 Hz
}

TEST(Synth, NormalizeAndMixIntoHitTheirLevels) {
    Buffer a = Silence(0.1f);
    AddNoise(a, 0, 0.1f, 1.0f, {0.001f, 0.01f, 1.0f, 0.01f}, 7);
    Normalize(a, 0.5f);
    EXPECT_NEAR(Peak(a), 0.5f, 1e-5f);
    Buffer dst;
    MixInto(dst, a, 0.5f, 2.0f);
    // The empty target grows to hold both the offset and the sound, 24000 + 4800 frames.
    EXPECT_EQ(dst.size(), a.size() + static_cast<size_t>(kAudioSampleRate / 2));
    EXPECT_NEAR(Peak(dst), 1.0f, 1e-5f);
    ClipRef clip = MakeStereoClip("s", a, Silence(0.05f));
    // The longer of the two channels sets the length.
    EXPECT_EQ(clip->frames(), static_cast<int>(a.size()));
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
}

TEST(Synth, ReverbAndEchoLeaveATailAfterTheSound) {
    for (int kind = 0; kind < 2; kind++) {
        Buffer b = Silence(1.0f);
        AddTone(b, 0, 0.05f, Tone{Wave::Triangle, 600, 0, 0.5f, {0.001f, 0.04f, 0, 0.005f}});
        if (kind == 0)
            Reverb(b, 0.6f, 0.4f);
        else
            Echo(b, 0.2f, 0.4f, 0.5f);
        // The tone is over by 0.05 s, so whatever sounds in this window was added by the effect.
        Buffer tail(b.begin() + Frames(0.21f), b.begin() + Frames(0.3f));
        EXPECT_GT(Peak(tail), 0.01f) << kind;
    }
}
