/*
 * Checks that decibel settings on mixer groups reach the sound that comes out, and that snapshots
 * move those settings over time. The tests on the rig play steady clips through the Music and SFX
 * groups and read peak meters after mixing; the rest read parameters back from a bare mixer.
 * Blends advance by the seconds handed to Update, so the expected levels can be worked out by
 * hand.
 */
#include <cmath>
#include <string>

#include "AudioTestRig.h"
#include "engine/core/Log.h"

using MixerSilence = AudioTestRig;

TEST_F(MixerSilence, ParameterAtMinus80SilencesItsGroupOnly) {
    struct Case {
        const char* parameter;
        bool musicHeard;
        bool sfxHeard;
    };
    const Case cases[] = {
        {"MusicVolume", false, true},
        {"SfxVolume", true, false},
        {"GlobalVolume", false, false},
    };
    music->clip = SteadyClip(0.25f, 5.0f);
    music->loop = true;
    sfx->clip = SteadyClip(0.25f, 5.0f);
    sfx->loop = true;
    music->Play();
    sfx->Play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        ASSERT_TRUE(audio.mixer.SetFloat(c.parameter, -80.0f));
        Heard h = Listen(0.05f);
        EXPECT_EQ(h.musicGroup > 0.2f, c.musicHeard);
        EXPECT_EQ(h.sfxGroup > 0.2f, c.sfxHeard);
        if (!c.musicHeard) {
            // As plain gain, -80 dB would leave 0.25 * 0.0001 = 0.000025, so an exact zero needs
            // the floor to mute outright. Listen keeps the loudest block, so a slow slide down
            // from an earlier level would fail too.
            EXPECT_EQ(h.musicGroup, 0.0f);
        }
        if (!c.sfxHeard) {
            EXPECT_EQ(h.sfxGroup, 0.0f);
        }
        EXPECT_NEAR(h.output, (c.musicHeard ? 0.25f : 0.0f) + (c.sfxHeard ? 0.25f : 0.0f), 1e-4f);
        ASSERT_TRUE(audio.mixer.SetFloat(c.parameter, 0.0f));
        h = Listen(0.05f);
        EXPECT_NEAR(h.output, 0.5f, 1e-4f);
    }
}

TEST_F(MixerSilence, DecibelsScaleTheLevelOfTheGroupAndItsChildren) {
    struct Case {
        float masterDb, musicDb, expected;
    };
    // -6.0206 dB halves the amplitude and +6.0206 dB doubles it. Parent and child gains multiply,
    // so both at -6.0206 give 0.4 * 0.5 * 0.5 = 0.1.
    const Case cases[] = {{0, -6.0206f, 0.2f}, {-6.0206f, 0, 0.2f}, {-6.0206f, -6.0206f, 0.1f}, {0, 6.0206f, 0.8f}};
    music->clip = SteadyClip(0.4f, 5.0f);
    music->Play();
    for (const Case& c : cases) {
        audio.mixer.SetFloat("GlobalVolume", c.masterDb);
        audio.mixer.SetFloat("MusicVolume", c.musicDb);
        EXPECT_NEAR(Listen(0.02f).musicGroup, c.expected, 1e-3f) << c.masterDb << " " << c.musicDb;
    }
}

TEST(AudioMixer, BadParametersAreLoggedAndLeaveTheMixerAsItWas) {
    AudioMixer mixer;
    mixer.AddGroup("Master");
    mixer.ExposeParameter("GlobalVolume", "Master");
    std::string logged;
    auto old = Log::SetSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
    EXPECT_FALSE(mixer.SetFloat("Nope", -3));
    EXPECT_FALSE(mixer.ExposeParameter("X", "NoGroup"));
    float db = 1;
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    EXPECT_EQ(db, 1);
    // NaN is accepted for a known parameter but stored as the floor, so a later read gives a
    // usable level.
    EXPECT_TRUE(mixer.SetFloat("GlobalVolume", NAN));
    // The sink refers to the local string, so it is taken out before an ASSERT can leave the test
    // early.
    Log::SetSink(old);
    ASSERT_TRUE(mixer.GetFloat("GlobalVolume", db));
    EXPECT_EQ(db, kMinVolumeDb);
    EXPECT_NE(logged.find("Nope"), std::string::npos);
    EXPECT_NE(logged.find("NoGroup"), std::string::npos);
    EXPECT_TRUE(mixer.SetFloat("GlobalVolume", -500));
    mixer.GetFloat("GlobalVolume", db);
    EXPECT_EQ(db, kMinVolumeDb);
}

struct SnapshotMixer : ::testing::Test {
    AudioMixer mixer;
    AudioMixerSnapshot* calm = nullptr;
    AudioMixerSnapshot* loud = nullptr;
    void SetUp() override {
        mixer.AddGroup("Master");
        mixer.AddGroup("Tracks", "Master");
        mixer.AddGroup("Boss", "Master");
        mixer.ExposeParameter("TracksVolume", "Tracks");
        mixer.ExposeParameter("BossVolume", "Boss");
        calm = mixer.AddSnapshot({"calm", {{"TracksVolume", 0.0f}, {"BossVolume", -80.0f}}});
        loud = mixer.AddSnapshot({"loud", {{"TracksVolume", -40.0f}, {"BossVolume", 0.0f}}});
        // Zero seconds applies the snapshot at once, without an Update, so each test starts with
        // Tracks at 0 and Boss at -80.
        mixer.TransitionTo(*calm, 0);
    }
    float Get(const char* p) {
        float db = 999;
        EXPECT_TRUE(mixer.GetFloat(p, db));
        return db;
    }
};

TEST_F(SnapshotMixer, TransitionBlendsLinearlyInDecibelsAndLandsExactly) {
    EXPECT_EQ(Get("TracksVolume"), 0.0f);
    EXPECT_EQ(Get("BossVolume"), -80.0f);
    mixer.TransitionTo(*loud, 2.0f);
    struct Step {
        float advance, tracks, boss;
    };
    // After 0.5 of 2 s, Tracks is at 0 - 40 / 4 = -10 and Boss at -80 + 80 / 4 = -60. The last
    // step runs past the end and must change nothing.
    const Step steps[] = {{0.5f, -10, -60}, {0.5f, -20, -40}, {0.9f, -38, -4}, {0.1f, -40, 0}, {1.0f, -40, 0}};
    for (const Step& s : steps) {
        mixer.Update(s.advance);
        EXPECT_NEAR(Get("TracksVolume"), s.tracks, 1e-3f);
        EXPECT_NEAR(Get("BossVolume"), s.boss, 1e-3f);
    }
    EXPECT_FALSE(mixer.inTransition());
    EXPECT_EQ(Get("TracksVolume"), -40.0f);
    EXPECT_EQ(Get("BossVolume"), 0.0f);
}

TEST_F(SnapshotMixer, TransitionStartsFromWhereTheLastOneWasCut) {
    mixer.TransitionTo(*loud, 1.0f);
    mixer.Update(0.5f);  // tracks at -20
    mixer.TransitionTo(*calm, 1.0f);
    mixer.Update(0.5f);
    // The second blend starts from the cut levels, -20 and -40, so halfway to calm is -10 and -60.
    EXPECT_NEAR(Get("TracksVolume"), -10.0f, 1e-3f);
    EXPECT_NEAR(Get("BossVolume"), -60.0f, 1e-3f);
    mixer.Update(0.5f);
    EXPECT_EQ(Get("TracksVolume"), 0.0f);
}

TEST_F(SnapshotMixer, SetFloatDuringATransitionWinsForThatParameter) {
    mixer.TransitionTo(*loud, 1.0f);
    mixer.Update(0.25f);
    // Takes this parameter out of the running blend, while Boss still travels on to its target.
    mixer.SetFloat("TracksVolume", -3.0f);
    mixer.Update(1.0f);
    EXPECT_EQ(Get("TracksVolume"), -3.0f);
    EXPECT_EQ(Get("BossVolume"), 0.0f);
}

TEST_F(MixerSilence, SnapshotTransitionIsHeardOnlyThroughUpdate) {
    AudioMixerSnapshot* quiet = audio.mixer.AddSnapshot({"quiet", {{"MusicVolume", -80.0f}}});
    music->clip = SteadyClip(0.5f, 10.0f);
    music->Play();
    audio.mixer.TransitionTo(*quiet, 1.0f);
    // Mixing alone does not advance the blend, so the music is still at full level.
    EXPECT_NEAR(Listen(0.01f).musicGroup, 0.5f, 1e-4f);
    audio.Update(0.5f);  // -40 dB
    // A gain of -40 dB is 0.01, and 0.5 * 0.01 = 0.005.
    EXPECT_NEAR(Listen(0.01f).musicGroup, 0.005f, 1e-4f);
    audio.Update(0.5f);
    EXPECT_EQ(Listen(0.01f).musicGroup, 0.0f);
}
