/*
 * Checks how a source starts, overlaps, repitches and stops its voices, mainly by mixing known
 * lengths of steady clips and comparing peaks with the sums of their levels. Mixing is what moves
 * playback along, so clip ends are timed by the seconds mixed rather than by a clock. The last two
 * tests leave the rig aside: one lets a source live longer than its audio system, the other drives
 * playback through a device that counts frames.
 */
#include <cmath>
#include <string>

#include "AudioTestRig.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using SourcePlayback = AudioTestRig;

TEST_F(SourcePlayback, TwoOneShotsOverlapAndNeitherCutsTheOther) {
    sfx->PlayOneShot(SteadyClip(0.2f, 0.3f));
    EXPECT_NEAR(Listen(0.1f).sfx, 0.2f, 1e-4f);
    sfx->PlayOneShot(SteadyClip(0.3f, 0.3f));
    EXPECT_EQ(audio.VoiceCount(), 2);
    EXPECT_NEAR(Listen(0.1f).sfx, 0.5f, 1e-4f);  // both at once
    EXPECT_NEAR(Listen(0.1f).sfx, 0.5f, 1e-4f);  // the first ends at 0.3 s
    // The clips span 0 to 0.3 s and 0.1 to 0.4 s. This stretch runs from 0.3 to 0.39 s, so one
    // voice remains, and the 0.02 s mixed after it pass that voice's end.
    Heard tail = Listen(0.09f);
    EXPECT_NEAR(tail.sfx, 0.3f, 1e-4f);          // the second goes on alone
    EXPECT_EQ(audio.VoiceCount(), 1);
    Listen(0.02f);
    EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(SourcePlayback, TwoOneShotsInTheSameFrameBothPlay) {
    sfx->PlayOneShot(SteadyClip(0.1f, 0.2f));
    sfx->PlayOneShot(SteadyClip(0.1f, 0.2f));
    EXPECT_NEAR(Listen(0.05f).sfx, 0.2f, 1e-4f);
}

TEST_F(SourcePlayback, PlayRestartsTheClipButLeavesOneShotsAlone) {
    sfx->clip = SteadyClip(0.2f, 1.0f);
    sfx->PlayOneShot(SteadyClip(0.1f, 1.0f));
    sfx->Play();
    Listen(0.5f);
    EXPECT_NEAR(sfx->playbackTime(), 0.5f, 1e-3f);
    // Replaces the clip's own voice instead of adding one, so the count stays at 2, and the time
    // is back at zero before anything more is mixed.
    sfx->Play();
    EXPECT_EQ(sfx->playbackTime(), 0.0f);
    EXPECT_EQ(audio.VoiceCount(), 2);
    EXPECT_NEAR(Listen(0.1f).sfx, 0.3f, 1e-4f);
    sfx->Stop();
    EXPECT_FALSE(sfx->isPlaying());
    // The source's own meter reads zero at once, even though a stopped voice still fades out in
    // the output.
    EXPECT_EQ(Listen(0.1f).sfx, 0.0f);
}

TEST_F(SourcePlayback, LoopedClipKeepsPlayingAndAnUnloopedOneEnds) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looped" : "once");
        sfx->clip = SteadyClip(0.25f, 0.1f);
        sfx->loop = loop;
        sfx->Play();
        Listen(1.0f);
        EXPECT_EQ(sfx->isPlaying(), loop);
        EXPECT_NEAR(Listen(0.05f).sfx, loop ? 0.25f : 0.0f, 1e-4f);
        if (loop) {
            // Ten clip lengths have gone by, so the time has to wrap instead of adding up.
            EXPECT_LT(sfx->playbackTime(), 0.1f);
        }
        sfx->Stop();
    }
}

TEST_F(SourcePlayback, PitchChangesHowLongTheClipPlays) {
    struct Case {
        float pitch, heardFor;
    };
    const Case cases[] = {{1.0f, 0.5f}, {2.0f, 0.25f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        sfx->clip = SteadyClip(0.25f, 0.5f);
        sfx->pitch = c.pitch;
        sfx->Play();
        Listen(0.1f);
        EXPECT_NEAR(sfx->playbackTime(), 0.1f * c.pitch, 1e-3f);
        // Ends 20 ms before the clip does, and the next 40 ms cross that point: at pitch 2 this is
        // 0.23 s and then 0.27 s, around an end at 0.5 / 2 = 0.25 s.
        Listen(c.heardFor - 0.1f - 0.02f);
        EXPECT_TRUE(sfx->isPlaying());
        Listen(0.04f);
        EXPECT_FALSE(sfx->isPlaying());
    }
}

TEST_F(SourcePlayback, PitchResamplesTheWaveform) {
    // A 100 Hz sine at pitch 2 crosses zero as often as a 200 Hz one.
    Synth::Buffer tone = Synth::Silence(0.5f);
    Synth::AddTone(tone, 0, 0.5f, Synth::Tone{Synth::Wave::Sine, 100.0f, 0, 0.5f, {0.0001f, 0.0001f, 1.0f, 0.0f}});
    sfx->clip = Synth::MakeClip("tone", tone);
    sfx->pitch = 2.0f;
    sfx->outputGroup = "";
    sfx->Play();
    // Samples are interleaved stereo, hence two floats a frame and the step of 2 below, which
    // compares left with left. 200 Hz for 0.1 s is 20 cycles with two crossings each, so about 40.
    std::vector<float> out(4800 * 2);
    audio.Mix(out.data(), 4800);  // 0.1 s
    int crossings = 0;
    for (size_t i = 2; i < out.size(); i += 2)
        if ((out[i - 2] < 0) != (out[i] < 0)) crossings++;
    EXPECT_NEAR(crossings, 40, 1);
}

TEST_F(SourcePlayback, DisabledOrRemovedSourceStopsItsVoices) {
    enum class How { DisableComponent, DeactivateObject, DestroyObject, DestroyComponent };
    for (How how : {How::DisableComponent, How::DeactivateObject, How::DestroyObject, How::DestroyComponent}) {
        SCOPED_TRACE(static_cast<int>(how));
        // Runs again on the same engine and audio system, and points music and sfx at the new
        // scene's sources.
        SetUp();  // a fresh scene each time
        sfx->clip = SteadyClip(0.2f, 5.0f);
        sfx->loop = true;
        sfx->Play();
        sfx->PlayOneShot(SteadyClip(0.2f, 5.0f));
        music->clip = SteadyClip(0.1f, 5.0f);
        music->Play();
        Listen(0.01f);  // the last round's sources fade out
        // Two voices at 0.2 and the music at 0.1. This is an ASSERT because the checks below prove
        // nothing if the voices never sounded.
        ASSERT_NEAR(Listen(0.02f).output, 0.5f, 1e-4f);
        switch (how) {
            case How::DisableComponent: sfx->SetEnabled(false); break;
            case How::DeactivateObject: sfx->gameObject->SetActive(false); break;
            case How::DestroyObject: engine.ActiveScene()->Destroy(sfx->gameObject); break;
            case How::DestroyComponent: engine.ActiveScene()->Destroy(sfx); break;
        }
        engine.Tick(1.0 / 120);
        EXPECT_EQ(audio.VoiceCount(), 1);
        std::vector<float> out(480 * 2);
        audio.Mix(out.data(), 480);  // the stopped voices' short fade
        // The meter covers the latest Mix only, so this second block gives a peak without the fade
        // in it.
        audio.Mix(out.data(), 480);
        EXPECT_NEAR(audio.OutputLevel().peak, 0.1f, 1e-4f);  // the music goes on
    }
}

TEST_F(SourcePlayback, StopFadesOutInAFewMillisecondsInsteadOfClicking) {
    sfx->outputGroup = "";
    sfx->clip = SteadyClip(0.5f, 5.0f);
    sfx->Play();
    Listen(0.05f);
    sfx->Stop();
    // The source reports stopped at once, though its fade is still to be mixed.
    EXPECT_FALSE(sfx->isPlaying());
    std::vector<float> out(480 * 2);
    audio.Mix(out.data(), 480);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    for (size_t i = 2; i < out.size(); i += 2) ASSERT_LE(out[i], out[i - 2] + 1e-6f) << i / 2;  // only falls
    EXPECT_GT(out[2 * 96], 0.0f);    // still sounding after 2 ms
    EXPECT_EQ(out[2 * 300], 0.0f);   // gone within about 6 ms
    audio.Mix(out.data(), 480);
    EXPECT_EQ(audio.OutputLevel().peak, 0.0f);
}

TEST_F(SourcePlayback, PlayOnAnInactiveSourceOrWithoutAClipIsLoggedAndSilent) {
    std::string logged;
    auto old = Log::SetSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
    sfx->Play();
    sfx->PlayOneShot(nullptr);
    sfx->clip = SteadyClip(0.2f, 1.0f);
    // With a clip now set, being disabled is the one reason left to refuse.
    sfx->SetEnabled(false);
    sfx->Play();
    Log::SetSink(old);
    EXPECT_EQ(audio.VoiceCount(), 0);
    EXPECT_NE(logged.find("no clip"), std::string::npos);
    EXPECT_NE(logged.find("not active"), std::string::npos);
}

TEST_F(SourcePlayback, UnknownGroupGoesStraightToTheOutput) {
    sfx->outputGroup = "Nowhere";
    sfx->clip = SteadyClip(0.2f, 1.0f);
    sfx->Play();
    // Master is muted, so hearing the full 0.2 shows that the sound does not pass through it.
    audio.mixer.SetFloat("GlobalVolume", -80);
    EXPECT_NEAR(Listen(0.02f).output, 0.2f, 1e-4f);
}

TEST(AudioSystemLife, SourcesOutliveTheSystemSafely) {
    // Tests declare the engine first, so its scene is torn down after the system is gone.
    Engine engine;
    AudioSource* source = nullptr;
    {
        AudioSystem audio;
        engine.audio = &audio;
        engine.RegisterScene(0, "t", [&](Scene& s) { source = s.CreateObject("a")->AddComponent<AudioSource>(); });
        engine.LoadScene(0);
        engine.Tick(1.0 / 60);
        source->clip = SteadyClip(0.1f, 1.0f);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
    }
    // The engine holds a plain pointer, which dangles once the block has ended, so it is cleared
    // before the source is asked to play again.
    engine.audio = nullptr;
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // no system: silently nothing
    EXPECT_FALSE(source->isPlaying());
}

TEST(NullAudioDevice, PumpsAFramesWorthEachFrameAndKeepsTotals) {
    // Advancing or rendering, the device moves the same frames and the clip ends on the same pump;
    // only a rendering device has a peak to report.
    for (bool render : {false, true}) {
        SCOPED_TRACE(render ? "rendering" : "advancing");
        Engine engine;
        AudioSystem audio;
        engine.audio = &audio;
        AudioSource* source = nullptr;
        engine.RegisterScene(0, "t", [&](Scene& s) { source = s.CreateObject("a")->AddComponent<AudioSource>(); });
        engine.LoadScene(0);
        engine.Tick(1.0 / 120);
        source->clip = SteadyClip(0.3f, 0.5f);
        source->Play();
        NullAudioDevice device(render);
        // Each pump is 48000 / 120 = 400 frames. After 59 of them the clip has played 23600 of its
        // 24000 frames, so it is still going.
        for (int i = 0; i < 59; i++) device.Pump(audio, 1.0 / 120);
        EXPECT_TRUE(source->isPlaying());
        device.Pump(audio, 1.0 / 120);  // the 24000th frame
        EXPECT_FALSE(source->isPlaying());
        for (int i = 60; i < 120; i++) device.Pump(audio, 1.0 / 120);
        EXPECT_EQ(device.framesMixed, kAudioSampleRate);
        EXPECT_NEAR(device.peak, render ? 0.3f : 0.0f, 1e-4f);
        // A negative step adds no frames and must not take any back.
        device.Pump(audio, -1);
        EXPECT_EQ(device.framesMixed, kAudioSampleRate);
    }
}
