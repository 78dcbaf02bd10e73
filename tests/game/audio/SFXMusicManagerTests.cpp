/*
 * Runs the music manager frame by frame and records each change of clip on its source to check
 * order, timing and the ending of its routine. The wait between tracks follows scaled game time
 * while the sound itself follows real time, and the tests depend on that split. Tracks are
 * replaced in the bank before Build.
 */
#include <string>
#include <vector>

#include "AudioGameRig.h"
#include "engine/core/Log.h"

using namespace audiotest;

using MusicShuffle = AudioGameRig;

namespace {
// Compares by identity, so two clips with equal samples still count as different; -1 means the
// clip is not in the list.
int IndexOf(const std::vector<ClipRef>& list, const ClipRef& clip) {
    for (size_t i = 0; i < list.size(); i++)
        if (list[i] == clip) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST_F(MusicShuffle, TwoTracksAlternateStrictlyStartingWithTheSecond) {
    Build();
    std::vector<int> order;
    std::vector<double> startedAt;
    ClipRef last;
    // In 14 s the tracks start near 0, 3, 5, 8, 10 and 13 s, which gives six; a seventh would
    // start at about 15 s.
    for (int f = 0; f < 120 * 14; f++) {
        // Looked at before Frame, so the track that Build already started is recorded too.
        AudioSource* s = music->musicSource.Get();
        if (s->isPlaying() && s->clip != last) {
            last = s->clip;
            order.push_back(IndexOf(bank->musics, s->clip));
            startedAt.push_back(engine.time.time);
        }
        Frame();
    }
    const std::vector<int> expected = {1, 0, 1, 0, 1, 0};
    EXPECT_EQ(order, expected);
    ASSERT_EQ(startedAt.size(), expected.size());
    // Each track waits its own length (2 s or 3 s), then one frame passes before the next.
    double start = startedAt[0];
    for (size_t i = 1; i < expected.size(); i++) {
        // The sum builds on the first measured start alone, so small errors cannot pile up unseen:
        // the second track is due 3.008 s after the first, and the third 5.017 s after it.
        start += bank->musics[static_cast<size_t>(expected[i - 1])]->length() + 1.0 / 120;
        EXPECT_NEAR(startedAt[i], start, 1.0 / 120 + 1e-3) << i;
    }
}

TEST_F(MusicShuffle, ManyTracksNeverRepeatBackToBack) {
    bank->musics = {Unique(0.2f), Unique(0.2f), Unique(0.2f), Unique(0.2f)};
    Build();
    std::vector<int> order;
    ClipRef last;
    // Each 0.2 s track plus one frame takes about 0.208 s, so 20 s hold about 96 starts, or 24 for
    // each of the four tracks on average.
    for (int f = 0; f < 120 * 20; f++) {
        AudioSource* s = music->musicSource.Get();
        if (s->isPlaying() && s->clip != last) {
            last = s->clip;
            order.push_back(IndexOf(bank->musics, s->clip));
        }
        Frame();
    }
    ASSERT_GT(order.size(), 50u);
    EXPECT_NE(order[0], 0);
    std::vector<int> seen(4, 0);
    for (size_t i = 0; i < order.size(); i++) {
        seen[static_cast<size_t>(order[i])]++;
        if (i > 0) {
            EXPECT_NE(order[i], order[i - 1]) << i;
        }
    }
    for (int n : seen) EXPECT_GT(n, 5);  // every track gets its turn
}

TEST_F(MusicShuffle, UnderTimeScaleZeroTheTrackPlaysOutAndTheNextWaits) {
    Build();
    AudioSource* s = music->musicSource.Get();
    const ClipRef second = bank->musics[1];  // 3 s
    ASSERT_EQ(s->clip, second);
    for (int f = 0; f < 120 * 2; f++) Frame();  // 2 s into it
    engine.time.timeScale = 0;
    // Frame hands the unscaled time to the audio system, so the sound reaches 3.5 s of a 3 s track
    // while the scaled wait stays at 2 s.
    for (int f = 0; f < 120 * 1.5; f++) Frame();
    EXPECT_FALSE(s->isPlaying());  // the sound played to its end in real time
    for (int f = 0; f < 120 * 3; f++) Frame();
    EXPECT_EQ(s->clip, second);  // and nothing new began while time stood still
    EXPECT_FALSE(s->isPlaying());
    engine.time.timeScale = 1;
    for (int f = 0; f < 120 * 0.9; f++) Frame();
    EXPECT_EQ(s->clip, second);  // one scaled second of the track was still to run
    // The scaled wait goes from 2.9 s to 3.1 s here, past the track's 3 s and the extra frame.
    for (int f = 0; f < 120 * 0.2; f++) Frame();
    EXPECT_EQ(s->clip, bank->musics[0]);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(MusicShuffle, FewerThanTwoTracksLoopOneOrEndQuietly) {
    struct Case {
        int tracks;
        bool playing;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.tracks);
        bank->musics.clear();
        for (int i = 0; i < c.tracks; i++) bank->musics.push_back(Unique(0.5f));
        std::string logged;
        // Set before Build, since the message may come from the tick inside it.
        auto old = Log::SetSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
        // The second case loads the scene again on the same engine, and Build points music at the
        // new rig.
        Build();
        for (int f = 0; f < 120 * 2; f++) Frame();
        Log::SetSink(old);
        EXPECT_EQ(music->RunningRoutineCount(), 0u);  // nothing left spinning
        // After 2 s a single 0.5 s track can only be playing because it loops.
        EXPECT_EQ(music->musicSource->isPlaying(), c.playing);
        if (c.tracks == 0) {
            EXPECT_NE(logged.find("no music tracks"), std::string::npos);
        } else {
            EXPECT_TRUE(music->musicSource->loop);
            EXPECT_EQ(music->musicSource->clip, bank->musics[0]);
        }
    }
}
