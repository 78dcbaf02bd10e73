/*
 * Builds a scene with the audio rig and steps it frame by frame, so that a source's peak tells
 * which clip it is playing. SetUp attaches the audio system and fills the bank. A test may still
 * change the bank before it calls Build, which loads the scene and sets sfx and music. Sources
 * reads both of those pointers, so it must come after Build. Frame then moves game time, audio
 * time and the mix on by the same span.
 */
#pragma once
// A scene holding the game's audio rig, built from a bank of steady clips whose levels tell them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"
#include "game/audio/AudioRig.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SFXMusicManager.h"

// Kept in a namespace: test_game links every area's tests together.
namespace audiotest {

// Every sample has the same value, so a peak taken at any moment of play is the level times the
// gain. The clip has one channel, and a fractional sample count is cut down.
inline ClipRef Steady(float level, float seconds) {
    return std::make_shared<const AudioClip>("steady", 1, std::vector<float>(static_cast<size_t>(seconds * kAudioSampleRate), level));
}

struct AudioGameRig : ::testing::Test {
    Engine engine;
    AudioSystem audio;
    std::shared_ptr<SoundBank> bank = std::make_shared<SoundBank>();
    SFXManager* sfx = nullptr;
    SFXMusicManager* music = nullptr;
    float nextLevel = 0.01f;

    // Each clip gets its own level: 0.01, 0.02, ...
    ClipRef Unique(float seconds = 0.5f) {
        ClipRef c = Steady(nextLevel, seconds);
        nextLevel += 0.01f;
        return c;
    }
    SoundPack UniquePack(int n) {
        SoundPack p;
        for (int i = 0; i < n; i++) p.sounds.push_back(Unique());
        return p;
    }

    void SetUp() override {
        engine.audio = &audio;
        bank->upgradeSoundTap = Unique();
        bank->pirateChestOpenSound = Unique();
        bank->upgradeSoundMelody = Unique();
        bank->levelUpSound = Unique();
        bank->sharknadoActivation = Unique();
        bank->sharknadoLoop = Unique();
        bank->bossWinSound = Unique();
        bank->bossLoseSound = Unique();
        bank->explosionSound = Unique();
        bank->bossFightMusic = Unique();
        bank->collisionHitSounds = UniquePack(3);
        bank->cashRegisterSoundPack = UniquePack(3);
        bank->waterEnterSound = UniquePack(3);
        bank->waterExitSound = UniquePack(3);
        bank->coinsSoundPack = UniquePack(3);
        bank->sharkEatSoundPack = UniquePack(3);
        bank->sharkSwimSoundPack = UniquePack(3);
        // Clips 32 and 33 of the bank, at levels of about 0.32 and 0.33.
        bank->musics = {Unique(2.0f), Unique(3.0f)};
    }

    void Build() {
        engine.RegisterScene(0, "t", [this](Scene& s) {
            sfx = BuildAudioRig(*s.CreateObject("Audio"), bank);
            music = s.FindComponent<SFXMusicManager>();
        });
        engine.LoadScene(0);
        // One tick is enough for the music to begin, and tests read its first track right after
        // Build.
        engine.Tick(1.0 / 120);
    }

    std::vector<AudioSource*> Sources() const {
        return {sfx->sharkSource.Get(),     sfx->sharkEatSource.Get(),  sfx->coinSource.Get(),
                sfx->sharkSwimSource.Get(), sfx->uiEffectsSource.Get(), sfx->bossFightSource.Get(),
                sfx->sharknadoSource.Get(), sfx->waterEnterExitSource.Get(), music->musicSource.Get()};
    }

    // One game frame with its share of sound.
    void Frame(double seconds = 1.0 / 120) {
        engine.Tick(seconds);
        audio.Update(static_cast<float>(seconds));
        // Rounded to the nearest whole frame, then doubled for two channels; Mix counts in frames,
        // hence the halving below.
        std::vector<float> out(static_cast<size_t>(seconds * kAudioSampleRate + 0.5) * 2);
        audio.Mix(out.data(), static_cast<int>(out.size() / 2));
    }
};

}  // namespace audiotest
