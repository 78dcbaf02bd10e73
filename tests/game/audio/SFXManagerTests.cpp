/*
 * Plays the sound operations on a built rig, runs a frame, and checks what was heard through
 * source peaks, mixer group levels and mixer parameters. Clip levels identify the sounds, so most
 * checks depend on Frame having mixed after the call. Tests that need an altered bank change it
 * before Build, while sources are changed after it. The last test builds the rig without the
 * fixture, with no audio system attached and a null bank.
 */
#include <cmath>
#include <functional>
#include <string>

#include "AudioGameRig.h"
#include "engine/core/Log.h"

using namespace audiotest;

using SFXOperations = AudioGameRig;

TEST_F(SFXOperations, EachSoundOperationIsHeardOnItsSourceAndNowhereElse) {
    Build();
    struct Case {
        const char* name;
        std::function<void(SFXManager&)> play;
        // A pointer to member, so that each row names a field of the rig and the loop looks up the
        // source on sfx.
        Handle<AudioSource> SFXManager::*source;
        std::vector<ClipRef> clips;  // the one expected to be heard is among these
    };
    auto pack = [](const SoundPack& p) { return p.sounds; };
    const Case cases[] = {
        {"PlaySharkEatSound", [](SFXManager& m) { m.PlaySharkEatSound(); }, &SFXManager::sharkEatSource, pack(bank->sharkEatSoundPack)},
        {"PlayCoinSoundSingle", [](SFXManager& m) { m.PlayCoinSoundSingle(); }, &SFXManager::coinSource, pack(bank->coinsSoundPack)},
        {"PlayCashRegisterSound", [](SFXManager& m) { m.PlayCashRegisterSound(); }, &SFXManager::coinSource, pack(bank->cashRegisterSoundPack)},
        {"PlaySharkSwimSound", [](SFXManager& m) { m.PlaySharkSwimSound(); }, &SFXManager::sharkSwimSource, pack(bank->sharkSwimSoundPack)},
        {"PlaySharkJumpSound", [](SFXManager& m) { m.PlaySharkJumpSound(); }, &SFXManager::waterEnterExitSource, pack(bank->waterExitSound)},
        {"PlayWaterEnterSound", [](SFXManager& m) { m.PlayWaterEnterSound(); }, &SFXManager::waterEnterExitSource, pack(bank->waterEnterSound)},
        {"PlayerSharkCollisionSound", [](SFXManager& m) { m.PlayerSharkCollisionSound(); }, &SFXManager::sharkSource, pack(bank->collisionHitSounds)},
        {"PirateChestOpen", [](SFXManager& m) { m.PirateChestOpen(); }, &SFXManager::uiEffectsSource, {bank->pirateChestOpenSound}},
        {"PlayLevelUpSound", [](SFXManager& m) { m.PlayLevelUpSound(); }, &SFXManager::uiEffectsSource, {bank->levelUpSound}},
        {"PlayUpgradeSound", [](SFXManager& m) { m.PlayUpgradeSound(); }, &SFXManager::uiEffectsSource, {bank->upgradeSoundMelody}},
        {"PlayerAttributeUpgradeSound", [](SFXManager& m) { m.PlayerAttributeUpgradeSound(); }, &SFXManager::uiEffectsSource, {bank->upgradeSoundTap}},
        {"PlayExplosionSound", [](SFXManager& m) { m.PlayExplosionSound(); }, &SFXManager::uiEffectsSource, {bank->explosionSound}},
        {"PlaySharknadoActivationSound", [](SFXManager& m) { m.PlaySharknadoActivationSound(); }, &SFXManager::uiEffectsSource, {bank->sharknadoActivation}},
        {"PlayBossWinSound", [](SFXManager& m) { m.PlayBossWinSound(); }, &SFXManager::uiEffectsSource, {bank->bossWinSound}},
        {"PlayBossLoseSound", [](SFXManager& m) { m.PlayBossLoseSound(); }, &SFXManager::uiEffectsSource, {bank->bossLoseSound}},
        {"StartPlaySharknado", [](SFXManager& m) { m.StartPlaySharknado(); }, &SFXManager::sharknadoSource, {bank->sharknadoLoop}},
        {"StartPlayBossFightMusic", [](SFXManager& m) { m.StartPlayBossFightMusic(); }, &SFXManager::bossFightSource, {bank->bossFightMusic}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left playing. The music routine keeps running, but the 17
        // cases take about 0.14 s in all, and its first track lasts 3 s.
        for (AudioSource* s : Sources()) s->Stop();
        // A transition time of 0 applies the snapshot at once. Without it the boss group would
        // still be at its minimum volume in the single frame mixed below, and the Master check
        // would fail for the boss music.
        sfx->mainMixer->TransitionTo(*sfx->bossFightSnap, 0);  // boss music audible too
        c.play(*sfx);
        Frame();
        AudioSource* expected = (sfx->*c.source).Get();
        ASSERT_NE(expected, nullptr);
        // Dividing by the volume gives back the clip's own level: a 0.23 coin clip on a source at
        // volume 0.5 peaks at 0.115, and 0.115 / 0.5 is 0.23. Levels lie 0.01 apart, so the 1e-4
        // tolerance cannot confuse two clips.
        const float level = expected->LastPeak() / expected->volume;
        const bool known = std::any_of(c.clips.begin(), c.clips.end(),
                                       [&](const ClipRef& clip) { return std::fabs(clip->Samples()[0] - level) < 1e-4f; });
        EXPECT_TRUE(known) << "heard level " << level;
        for (AudioSource* s : Sources()) {
            if (s != expected) {
                // Exact zero is meant: a second source playing even the quietest clip would show
                // up here.
                EXPECT_EQ(s->LastPeak(), 0.0f) << s->gameObject->name;
            }
        }
        EXPECT_GT(audio.GroupLevel("Master").peak, 0.0f);
    }
}

TEST_F(SFXOperations, SilentOperationsMakeNothingAudible) {
    Build();
    const std::pair<const char*, std::function<void(SFXManager&)>> cases[] = {
        {"PlayUIClickSound", [](SFXManager& m) { m.PlayUIClickSound(); }},
        {"PlayDiamondSoundSingle", [](SFXManager& m) { m.PlayDiamondSoundSingle(); }},
        {"PlaySnakeRushActivationSound", [](SFXManager& m) { m.PlaySnakeRushActivationSound(); }},
        {"StartPlaySnakeblow", [](SFXManager& m) { m.StartPlaySnakeblow(); }},
        {"StopPlaySnakeblow", [](SFXManager& m) { m.StopPlaySnakeblow(); }},
    };
    // The routine goes first, so that it cannot start another track once the sources are stopped.
    // The checks below count voices over the whole system, and one music voice would fail them
    // all.
    music->StopAllRoutines();
    for (AudioSource* s : Sources()) s->Stop();
    Frame();  // the stopped music's short fade
    for (auto& [name, play] : cases) {
        SCOPED_TRACE(name);
        play(*sfx);
        Frame();
        EXPECT_EQ(audio.VoiceCount(), 0);
        EXPECT_EQ(audio.OutputLevel().peak, 0.0f);
    }
}

TEST_F(SFXOperations, TwoCoinSoundsInOneFrameBothPlay) {
    // A single clip of known level makes the sum predictable whichever variant the pack draws.
    bank->coinsSoundPack.sounds = {Steady(0.1f, 0.5f)};
    Build();
    sfx->PlayCoinSoundSingle();
    sfx->PlayCoinSoundSingle();
    Frame();
    // Two voices at 0.1 add up to 0.2 on the same source. Had the second call restarted the first,
    // the peak would be 0.1.
    EXPECT_NEAR(sfx->coinSource->LastPeak(), 0.2f * sfx->coinSource->volume, 1e-4f);
    sfx->PlayCashRegisterSound();  // does not cut the coins
    Frame();
    // The coin clips last 0.5 s and are still sounding in this second frame. The cash register
    // clip adds 0.14 to 0.16, so the peak is about 0.35 before volume; on its own it would stay
    // below 0.2.
    EXPECT_GT(sfx->coinSource->LastPeak(), 0.2f * sfx->coinSource->volume);
}

TEST_F(SFXOperations, StopOperationsSilenceTheirLoops) {
    Build();
    sfx->StartPlaySharknado();
    sfx->StartPlayBossFightMusic();
    // 130 frames are about 1.08 s, more than two lengths of either 0.5 s loop, and also longer
    // than the one-second rise of the boss music.
    for (int i = 0; i < 130; i++) Frame();
    EXPECT_TRUE(sfx->sharknadoSource->isPlaying());
    EXPECT_TRUE(sfx->bossFightSource->isPlaying());  // looped past its 0.5 s clip
    EXPECT_GT(audio.GroupLevel("Boss").peak, 0.0f);
    sfx->StopPlaySharknado();
    sfx->StopPlayBossFightMusic();
    Frame();
    EXPECT_FALSE(sfx->sharknadoSource->isPlaying());
    EXPECT_FALSE(sfx->bossFightSource->isPlaying());
}

TEST_F(SFXOperations, BossFightSnapshotDucksTheTracksAndRaisesTheBossMusicOverOneSecond) {
    Build();
    AudioMixer& mixer = *sfx->mainMixer;
    auto get = [&](const char* p) {
        // 999 is not a level expected anywhere below, so a lookup that leaves db untouched cannot
        // pass for a real value.
        float db = 999;
        EXPECT_TRUE(mixer.GetFloat(p, db));
        return db;
    };
    EXPECT_EQ(get("TracksVolume"), 0.0f);
    EXPECT_EQ(get("BossVolume"), kMinVolumeDb);
    sfx->StartPlayBossFightMusic();
    // Only the audio system is updated here, with no engine tick, so the fade must run on audio
    // time. Halfway through, both parameters have left their starting values and the boss music
    // has not reached full level.
    audio.Update(0.5f);
    EXPECT_LT(get("TracksVolume"), 0.0f);
    EXPECT_GT(get("BossVolume"), kMinVolumeDb);
    EXPECT_LT(get("BossVolume"), 0.0f);
    audio.Update(0.5f);
    EXPECT_LE(get("TracksVolume"), -20.0f);
    // Compared exactly: at the end of the fade the parameter must land on the snapshot's value and
    // not merely near it. The way back below is held to the same rule.
    EXPECT_EQ(get("BossVolume"), 0.0f);
    sfx->StopPlayBossFightMusic();
    audio.Update(1.0f);
    EXPECT_EQ(get("TracksVolume"), 0.0f);
    EXPECT_EQ(get("BossVolume"), kMinVolumeDb);
}

TEST_F(SFXOperations, SoundAndMusicLevelsSetTheirParameters) {
    Build();
    struct Case {
        float sound, music;
    };
    const Case cases[] = {{0, 0}, {-10, -3}, {-80, 0}, {0, -80}, {-20, -40}};
    for (const Case& c : cases) {
        sfx->SetSoundLevel(c.sound);
        sfx->SetMusicLevel(c.music);
        // Both start at 1, which no case uses, so a value that was never written fails the
        // comparison. Reading them after both setters have run also shows that neither setter
        // disturbs the other's parameter.
        float global = 1, musicDb = 1;
        ASSERT_TRUE(sfx->mainMixer->GetFloat("GlobalVolume", global));
        ASSERT_TRUE(sfx->mainMixer->GetFloat("MusicVolume", musicDb));
        EXPECT_EQ(global, c.sound);
        EXPECT_EQ(musicDb, c.music);
    }
    // The music level is heard on the music only.
    sfx->SetSoundLevel(0);
    sfx->SetMusicLevel(-80);
    sfx->PlayCoinSoundSingle();
    Frame();
    EXPECT_TRUE(music->musicSource->isPlaying());
    // A gain of -80 dB is 0.0001, which would leave a peak of roughly 0.00003 from the 0.33 track.
    // Exact zero therefore requires the mixer to treat this level as silence.
    EXPECT_EQ(audio.GroupLevel("Music").peak, 0.0f);
    EXPECT_GT(audio.GroupLevel("SFX").peak, 0.0f);
}

TEST_F(SFXOperations, InstanceIsSetOnWakeAndClearedWhenRemoved) {
    // The pointer is static and outlives a test, so it is cleared first to show that Build is what
    // sets it.
    SFXManager::instance = nullptr;
    Build();
    EXPECT_EQ(SFXManager::instance, sfx);
    engine.ActiveScene()->Destroy(sfx->gameObject);
    // The check waits for one tick after Destroy, and sfx is not used again from here on.
    engine.Tick(1.0 / 120);
    EXPECT_EQ(SFXManager::instance, nullptr);
}

TEST_F(SFXOperations, MissingClipsAndSourcesAreLoggedNotFatal) {
    bank->sharkEatSoundPack.sounds.clear();
    bank->levelUpSound = nullptr;
    Build();
    // Done after Build, because the rig fills in its sources while it is built.
    sfx->coinSource.Reset();
    std::string logged;
    auto old = Log::SetSink([&](LogLevel, const std::string& line) { logged += line + "\n"; });
    sfx->PlaySharkEatSound();
    sfx->PlayLevelUpSound();
    sfx->PlayCoinSoundSingle();
    // The sink refers to the local string, so the old one must be back before the string goes out
    // of scope.
    Log::SetSink(old);
    EXPECT_NE(logged.find("no sounds"), std::string::npos);
    EXPECT_NE(logged.find("PlayLevelUpSound"), std::string::npos);
    EXPECT_NE(logged.find("PlayCoinSoundSingle"), std::string::npos);
}

TEST(SFXWithoutAudio, OperationsAreSafeWithNoAudioSystem) {
    Engine engine;
    SFXManager* sfx = nullptr;
    engine.RegisterScene(0, "t", [&](Scene& s) { sfx = BuildAudioRig(*s.CreateObject("Audio"), nullptr); });
    engine.LoadScene(0);
    engine.Tick(1.0 / 120);
    ASSERT_NE(sfx, nullptr);
    // With no audio system there is no mixer, yet the sources still exist, as the last check reads
    // one. Each call between has to cope with the null mixer or the null bank.
    EXPECT_EQ(sfx->mainMixer, nullptr);
    sfx->PlaySharkEatSound();
    sfx->StartPlayBossFightMusic();
    sfx->SetSoundLevel(-10);
    EXPECT_FALSE(sfx->sharkEatSource->isPlaying());
}
