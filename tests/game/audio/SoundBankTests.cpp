#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/Synth.h"
#include "game/audio/SoundBank.h"

namespace {
float Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(c.samples.size())));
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
        ASSERT_TRUE(c.clip);
        EXPECT_GE(c.clip->length(), c.minSeconds);
        EXPECT_LE(c.clip->length(), c.maxSeconds);
        EXPECT_LE(Synth::Peak(c.clip->samples), 0.75f);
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
    std::set<std::vector<float>> all;
    for (auto& [name, pack] : packs) {
        SCOPED_TRACE(name);
        EXPECT_GE(pack->sounds.size(), 3u);
        EXPECT_LE(pack->sounds.size(), 4u);
        for (const ClipRef& c : pack->sounds) {
            ASSERT_TRUE(c);
            EXPECT_GT(c->length(), 0.05f);
            EXPECT_LT(c->length(), 1.5f);
            EXPECT_LE(Synth::Peak(c->samples), 0.75f);
            EXPECT_GT(Rms(*c), 0.01f);
            EXPECT_TRUE(all.insert(c->samples).second) << "a variant repeats another sound";
        }
    }
}

TEST(SoundBank, MusicTracksAreDistinctLoopablePieces) {
    auto bank = SoundBank::Shared();
    ASSERT_GE(bank->musics.size(), 3u);
    std::set<int> lengths;
    for (const ClipRef& t : bank->musics) {
        SCOPED_TRACE(t->name);
        EXPECT_GE(t->length(), 20.0f);
        EXPECT_LE(t->length(), 40.0f);
        EXPECT_GT(Rms(*t), 0.03f);
        EXPECT_LE(Synth::Peak(t->samples), 0.75f);
        lengths.insert(t->frames());
        // The end runs into the start without a jump.
        const size_t n = t->samples.size();
        EXPECT_LT(std::fabs(t->samples[n - static_cast<size_t>(t->channels)] - t->samples[0]), 0.1f);
    }
    EXPECT_EQ(lengths.size(), bank->musics.size());  // different tempos make different lengths
}

TEST(SoundPack, GetSoundDrawsEveryVariantAndHandlesAnEmptyPack) {
    SoundPack pack;
    EXPECT_EQ(pack.GetSound(), nullptr);
    for (int i = 0; i < 3; i++) pack.sounds.push_back(std::make_shared<AudioClip>());
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 300; i++) {
        ClipRef c = pack.GetSound();
        for (int k = 0; k < 3; k++)
            if (c == pack.sounds[static_cast<size_t>(k)]) counts[static_cast<size_t>(k)]++;
    }
    for (int n : counts) EXPECT_GT(n, 60);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 300);
}
