/*
 * Checks the game's own sound bank by its samples: lengths, loudness, distinct variants and smooth
 * loops. Most tests read the shared bank, while the one about when samples are made builds a bank
 * of its own. No engine or mixer is involved, so the figures are those of the clips themselves,
 * before any volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "game/audio/SoundBank.h"

namespace {
// Root mean square of all samples, summed in double so that long clips keep their precision. A
// steady 0.5 gives 0.5. A clip without samples gives 0 / 0, which is not a number and so fails
// every greater-than check below.
float Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.Samples()) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(c.Samples().size())));
}
}  // namespace

TEST(SoundBank, EveryClipIsMadeAudibleAndWithinRange) {
    auto bank = SoundBank::Shared();
    struct Case {
        const char* name;
        ClipRef clip;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"upgradeSoundTap", bank->upgradeSoundTap, 0.03f, 0.3f},
        {"pirateChestOpenSound", bank->pirateChestOpenSound, 0.5f, 2.5f},
        {"upgradeSoundMelody", bank->upgradeSoundMelody, 0.3f, 1.5f},
        {"levelUpSound", bank->levelUpSound, 0.8f, 3.0f},
        {"sharknadoActivation", bank->sharknadoActivation, 0.5f, 2.5f},
        {"sharknadoLoop", bank->sharknadoLoop, 1.0f, 6.0f},
        {"bossWinSound", bank->bossWinSound, 0.8f, 3.0f},
        {"bossLoseSound", bank->bossLoseSound, 0.8f, 3.0f},
        {"explosionSound", bank->explosionSound, 0.5f, 2.5f},
        {"bossFightMusic", bank->bossFightMusic, 20.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a null clip, as the lines below read through it.
        ASSERT_TRUE(c.clip);
        EXPECT_GE(c.clip->length(), c.minSeconds);
        EXPECT_LE(c.clip->length(), c.maxSeconds);
        EXPECT_LE(Synth::Peak(c.clip->Samples()), 0.75f);
        // Peak only sets an upper limit, which silence would also meet; this lower limit rules out
        // silent clips.
        EXPECT_GT(Rms(*c.clip), 0.01f);
    }
}

TEST(SoundBank, PacksHoldThreeOrFourDistinctVariants) {
    auto bank = SoundBank::Shared();
    const std::pair<const char*, const SoundPack*> packs[] = {
        {"collisionHitSounds", &bank->collisionHitSounds}, {"cashRegisterSoundPack", &bank->cashRegisterSoundPack},
        {"waterEnterSound", &bank->waterEnterSound},       {"waterExitSound", &bank->waterExitSound},
        {"coinsSoundPack", &bank->coinsSoundPack},         {"sharkEatSoundPack", &bank->sharkEatSoundPack},
        {"sharkSwimSoundPack", &bank->sharkSwimSoundPack},
    };
    // Shared by all packs, so a sound repeated in a different pack is caught as well. The key is
    // the whole sample list, and a difference in one sample is enough to count as distinct.
    std::set<std::vector<float>> all;
    for (auto& [name, pack] : packs) {
        SCOPED_TRACE(name);
        EXPECT_GE(pack->sounds.size(), 3u);
        EXPECT_LE(pack->sounds.size(), 4u);
        for (const ClipRef& c : pack->sounds) {
            ASSERT_TRUE(c);
            EXPECT_GT(c->length(), 0.05f);
            EXPECT_LT(c->length(), 1.5f);
            EXPECT_LE(Synth::Peak(c->Samples()), 0.75f);
            EXPECT_GT(Rms(*c), 0.01f);
            EXPECT_TRUE(all.insert(c->Samples()).second) << "a variant repeats another sound";
        }
    }
}

TEST(SoundBank, MusicTracksAreDistinctLoopablePieces) {
    auto bank = SoundBank::Shared();
    ASSERT_GE(bank->musics.size(), 3u);
    // Equal lengths fall together in the set, so its size matches the number of tracks only if all
    // lengths differ.
    std::set<int> lengths;
    for (const ClipRef& t : bank->musics) {
        SCOPED_TRACE(t->name);
        EXPECT_GE(t->length(), 20.0f);
        EXPECT_LE(t->length(), 40.0f);
        EXPECT_GT(Rms(*t), 0.03f);
        EXPECT_LE(Synth::Peak(t->Samples()), 0.75f);
        lengths.insert(t->frames());
        // The end runs into the start without a jump.
        const std::vector<float>& s = t->Samples();
        // Compares the first channel of the last frame with the first channel of the first. In a
        // stereo track of 10 samples that is index 8 against index 0; index 9 would belong to the
        // other channel.
        EXPECT_LT(std::fabs(s[s.size() - static_cast<size_t>(t->channels)] - s[0]), 0.1f);
    }
    EXPECT_EQ(lengths.size(), bank->musics.size());  // different tempos make different lengths
}

TEST(SoundBank, BuildingMakesNoSamplesAndEveryClipMakesExactlyItsLength) {
    // A bank of its own, because clips of the shared one may already have been made by other
    // tests.
    const SoundBank bank = SoundBank::Build();
    const std::vector<ClipRef> all = bank.AllClips();
    const size_t packed = bank.collisionHitSounds.sounds.size() + bank.cashRegisterSoundPack.sounds.size() +
                          bank.waterEnterSound.sounds.size() + bank.waterExitSound.sounds.size() +
                          bank.coinsSoundPack.sounds.size() + bank.sharkEatSoundPack.sounds.size() +
                          bank.sharkSwimSoundPack.sounds.size();
    // The 10 are the single clips outside the packs and the music list. A new single clip in the
    // bank changes this number.
    EXPECT_EQ(all.size(), 10 + packed + bank.musics.size());
    // Has to run before Prepare. The list holds the bank's own clips, so the same objects are
    // checked again afterwards.
    for (const ClipRef& c : all) EXPECT_FALSE(c->made()) << c->name;

    std::string logged;
    auto old = Log::SetSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
    bank.Prepare();
    Log::SetSink(old);
    EXPECT_EQ(logged, "");  // a clip whose samples miss its declared length says so here
    for (const ClipRef& c : all) {
        SCOPED_TRACE(c->name);
        // Asked before Samples is called, so that reading the samples cannot be what made them.
        EXPECT_TRUE(c->made());
        EXPECT_GT(c->frames(), 0);
        EXPECT_EQ(c->Samples().size(), static_cast<size_t>(c->frames()) * static_cast<size_t>(c->channels));
    }
}

TEST(SoundPack, GetSoundDrawsEveryVariantAndHandlesAnEmptyPack) {
    SoundPack pack;
    EXPECT_EQ(pack.GetSound(), nullptr);
    // Empty clips will do here, because variants are told apart by identity and not by sound.
    for (int i = 0; i < 3; i++) pack.sounds.push_back(std::make_shared<AudioClip>());
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 300; i++) {
        ClipRef c = pack.GetSound();
        for (int k = 0; k < 3; k++)
            if (c == pack.sounds[static_cast<size_t>(k)]) counts[static_cast<size_t>(k)]++;
    }
    // Even draws give about 100 each, with a spread of about 8, so more than 60 leaves wide room
    // for chance while still catching a variant that is rarely drawn.
    for (int n : counts) EXPECT_GT(n, 60);
    // A draw that returned null or a clip from outside the pack would be counted nowhere, and the
    // sum would fall below 300.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 300);
}
