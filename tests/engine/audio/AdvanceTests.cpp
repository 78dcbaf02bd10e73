// Advance is Mix without the sound: the same voices must end, loop and free their sources on the
// same frame, and nothing may make a clip's samples until a real mix needs them.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestRig.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {
// One source on its own engine, so a mixed and an advanced copy can run side by side.
struct Solo {
    Engine engine;
    AudioSystem audio;
    AudioSource* source = nullptr;
    std::vector<float> out;

    // The audio system is hooked to the engine before the scene that makes the source is loaded,
    // and `source` is set by the scene's builder, so tests may use it only once this is done.
    Solo() {
        engine.audio = &audio;
        engine.RegisterScene(0, "t", [this](Scene& s) { source = s.CreateObject("a")->AddComponent<AudioSource>(); });
        engine.LoadScene(0);
        engine.Tick(1.0 / 120);
    }
    void Run(bool mix, int frames) {
        if (!mix) return audio.Advance(frames);
        // Two interleaved floats a frame. The fill of -1 is neither silence nor the clip's 0.5, so
        // a frame Mix failed to write is not counted as sounding.
        out.assign(static_cast<size_t>(frames) * 2, -1.0f);
        audio.Mix(out.data(), frames);
    }
};

// The same value in every sample keeps a sounding frame above zero at any pitch, even when
// neighbouring samples are blended.
ClipRef Steady(int frames, int channels) {
    return std::make_shared<const AudioClip>("steady", channels, std::vector<float>(static_cast<size_t>(frames * channels), 0.5f));
}
}  // namespace

TEST(AdvanceAndMix, EndTheSameVoicesOnTheSameFrame) {
    struct Case {
        const char* name;
        int clipFrames, channels;
        float pitch;
        bool loop, oneShot;
        int endsAfter;  // output frames the voice sounds; -1 for a loop that never ends
    };
    // The end is the clip's frames divided by the pitch, rounded up: 999 / 2 = 499.5 gives 500,
    // and 1000 / 0.9 = 1111.1 gives 1112. Pitch 50 is expected to end like pitch 8, at 1000 / 8 =
    // 125.
    const Case cases[] = {
        {"plain", 1000, 1, 1.0f, false, false, 1000},
        {"stereo", 1000, 2, 1.0f, false, true, 1000},
        {"octave up, odd length", 999, 1, 2.0f, false, false, 500},
        {"octave down", 1000, 1, 0.5f, false, true, 2000},
        {"slightly flat", 1000, 1, 0.9f, false, false, 1112},
        {"uneven pitch", 1000, 2, 1.37f, false, true, 730},
        {"fastest pitch", 1000, 1, 8.0f, false, false, 125},
        {"slowest pitch", 100, 1, 0.05f, false, false, 2000},
        {"one frame", 1, 1, 1.0f, false, true, 1},
        {"pitch past the limit", 1000, 1, 50.0f, false, false, 125},
        {"loop", 1000, 1, 1.0f, true, false, -1},
        {"loop at an uneven pitch", 1000, 2, 1.37f, true, false, -1},
        {"loop of one frame, fast", 1, 1, 8.0f, true, false, -1},
        {"one-shot ignores loop", 1000, 1, 0.9f, true, true, 1112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipRef clip = Steady(c.clipFrames, c.channels);
        // The extra 50 frames would catch a voice that sounds again after its end. A loop runs for
        // three clip lengths and 50 more, so 3050 for 1000 frames, enough to wrap several times.
        const int span = c.endsAfter > 0 ? c.endsAfter + 50 : c.clipFrames * 3 + 50;
        auto start = [&](Solo& s) {
            s.source->loop = c.loop;
            s.source->pitch = c.pitch;
            if (c.oneShot) {
                s.source->PlayOneShot(clip);
            } else {
                s.source->clip = clip;
                s.source->Play();
            }
        };
        // Frame by frame: the mixed copy sounds on exactly `endsAfter` frames, and both copies let
        // the source go on the frame after the last one that sounded.
        {
            Solo mixed, advanced;
            start(mixed);
            start(advanced);
            int sounded = 0, mixedEnd = -1, advancedEnd = -1;
            for (int f = 0; f < span; f++) {
                mixed.Run(true, 1);
                advanced.Run(false, 1);
                if (mixed.out[0] > 0) {
                    sounded++;
                    ASSERT_EQ(mixedEnd, -1) << "sounded again after ending, frame " << f;
                }
                // Read after the frame has run, so f + 1 is the number of frames run: a voice of
                // 125 frames stops while f is 124 and gives 125. A loop leaves both ends at -1,
                // which is also its `endsAfter`.
                if (mixedEnd < 0 && !mixed.source->isPlaying()) mixedEnd = f + 1;
                if (advancedEnd < 0 && !advanced.source->isPlaying()) advancedEnd = f + 1;
                // Compared exactly, not nearly: a rounding difference between the two paths could
                // add up and move an end by a frame.
                ASSERT_EQ(mixed.source->playbackTime(), advanced.source->playbackTime()) << "frame " << f;
            }
            EXPECT_EQ(mixedEnd, c.endsAfter);
            EXPECT_EQ(advancedEnd, c.endsAfter);
            EXPECT_EQ(sounded, c.endsAfter > 0 ? c.endsAfter : span);
        }
        // In uneven blocks the copies agree after every block, and the voice ends in the block
        // that holds its last frame.
        {
            Solo mixed, advanced;
            start(mixed);
            start(advanced);
            // The blocks mix single frames with long runs. A voice of 1000 frames is still playing
            // after 401, 402 and 439, then ends inside the 1024 block, at 1463 frames run.
            const int blocks[] = {401, 1, 37, 1024, 2, 160};
            int done = 0;
            for (int b = 0; done < span; b++) {
                const int n = blocks[b % 6];
                mixed.Run(true, n);
                advanced.Run(false, n);
                done += n;
                // Strictly less: a voice whose last frame closes a block must already have stopped
                // when that block returns.
                const bool playing = c.endsAfter < 0 || done < c.endsAfter;
                ASSERT_EQ(mixed.source->isPlaying(), playing) << "after " << done;
                ASSERT_EQ(advanced.source->isPlaying(), playing) << "after " << done;
                // A voice kept after its source has stopped would show up here, not in isPlaying.
                ASSERT_EQ(mixed.audio.VoiceCount(), advanced.audio.VoiceCount());
                ASSERT_EQ(mixed.source->playbackTime(), advanced.source->playbackTime()) << "after " << done;
                // A loop has to wrap its time back below the clip's length; a one-shot is left out
                // because it ignores the loop flag.
                if (c.loop && !c.oneShot) {
                    ASSERT_LT(advanced.source->playbackTime(), clip->length());
                }
            }
        }
    }
}

TEST(AdvanceAndMix, PitchChangedMidwayMovesBothCopiesAlike) {
    Solo mixed, advanced;
    const ClipRef clip = Steady(4800, 1);
    for (Solo* s : {&mixed, &advanced}) {
        s->source->clip = clip;
        s->source->Play();
    }
    const float pitches[] = {1.0f, 1.5f, 0.7f, 3.0f, 0.25f};
    for (int step = 0; mixed.source->isPlaying(); step++) {
        // Keeps a voice that never ends from hanging the test. One round of the five pitches uses
        // 333 × 6.45, about 2148 clip frames, so the 4800 run out on the twelfth step.
        ASSERT_LT(step, 1000);
        const float p = pitches[step % 5];
        mixed.source->pitch = advanced.source->pitch = p;
        mixed.Run(true, 333);
        advanced.Run(false, 333);
        ASSERT_EQ(mixed.source->playbackTime(), advanced.source->playbackTime()) << step;
        ASSERT_EQ(mixed.source->isPlaying(), advanced.source->isPlaying()) << step;
    }
    EXPECT_FALSE(advanced.source->isPlaying());
}

TEST(AdvanceAndMix, AdvanceClearsTheMetersAndMixReadsThemAgain) {
    Solo s;
    // Looping keeps the voice alive throughout, so a meter at zero after Advance comes from the
    // clearing and not from a voice that ended.
    s.source->clip = Steady(48000, 1);
    s.source->loop = true;
    s.source->Play();
    s.Run(true, 480);
    EXPECT_NEAR(s.source->LastPeak(), 0.5f, 1e-5f);
    EXPECT_NEAR(s.audio.OutputLevel().peak, 0.5f, 1e-5f);
    s.Run(false, 480);
    EXPECT_EQ(s.source->LastPeak(), 0.0f);
    EXPECT_EQ(s.audio.OutputLevel().peak, 0.0f);
    s.Run(true, 480);
    EXPECT_NEAR(s.audio.OutputLevel().peak, 0.5f, 1e-5f);
}

TEST(LazyClip, SamplesAreMadeOnlyByTheFirstRealMix) {
    int made = 0;
    // Half a second of sound, which is 60 pumps of 1/120 s.
    const int frames = kAudioSampleRate / 2;
    const ClipRef clip = Synth::LazyClip("lazy", frames, [&] {
        made++;
        return Synth::Buffer(static_cast<size_t>(frames), 0.25f);
    });
    EXPECT_FALSE(clip->made());
    EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);

    Solo s;
    s.source->clip = clip;
    s.source->Play();
    NullAudioDevice quiet;
    // 59 pumps come to about 0.492 s, just short of the end; the sixtieth reaches it.
    for (int i = 0; i < 59; i++) quiet.Pump(s.audio, 1.0 / 120);
    EXPECT_TRUE(s.source->isPlaying());
    quiet.Pump(s.audio, 1.0 / 120);
    EXPECT_FALSE(s.source->isPlaying());  // ended on its length alone
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(clip->made());

    // Made with true, this device really mixes. Its 30 pumps cover 0.25 s, half the clip, and the
    // peak must be the 0.25 that the maker filled in.
    NullAudioDevice rendering(true);
    s.source->Play();
    for (int i = 0; i < 30; i++) rendering.Pump(s.audio, 1.0 / 120);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->made());
    EXPECT_NEAR(rendering.peak, 0.25f, 1e-6f);
    // Preparing a clip that already has its samples must not run the maker again.
    clip->Prepare();
    EXPECT_EQ(made, 1);
}

TEST(LazyClip, SamplesOfTheWrongCountAreLoggedAndFittedToTheLength) {
    struct Case {
        int made;  // samples the maker returns for a 1000-frame clip
        bool logged;
    };
    for (Case c : {Case{900, true}, Case{1100, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.made);
        const ClipRef clip = Synth::LazyClip("misfit", 1000, [&] { return Synth::Buffer(static_cast<size_t>(c.made), 0.5f); });
        std::string logged;
        // The sink writes to the local `logged`, so the old one is put back before that string
        // goes out of scope.
        auto old = Log::SetSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
        Solo s;
        s.source->clip = clip;
        s.source->Play();
        // 200 frames more than the clip, so the mix also runs over its end.
        std::vector<float> out(1200 * 2);
        s.audio.Mix(out.data(), 1200);  // the sanitizer build catches a read past the samples
        Log::SetSink(old);
        EXPECT_EQ(clip->Samples().size(), 1000u);
        // The warning is recognised by the clip's name, and a maker that returns the right count
        // must not cause one.
        EXPECT_EQ(logged.find("misfit") != std::string::npos, c.logged) << logged;
        EXPECT_FALSE(s.source->isPlaying());
        // The left sample of frame f is at 2 × f. Frame 899 is the last one the 900-sample maker
        // fills, and 950 lies in the part it left short.
        EXPECT_EQ(out[2 * 899], 0.5f);
        EXPECT_EQ(out[2 * 950], c.made < 1000 ? 0.0f : 0.5f);  // missing samples play as silence
        EXPECT_EQ(out[2 * 1000], 0.0f);                        // extra ones are never played
    }
}
