/*
 * Turns named game events into sounds on the sources that BuildAudioRig fills in. One-shot effects
 * all pass through OneShot, which checks the source and the clip, while the sharknado and boss
 * loops are started and stopped on their own sources. Boss music also moves the mixer between two
 * snapshots. Missing pieces cost a sound and, mostly, a logged warning, but never stop the game.
 */
#include "game/audio/SFXManager.h"

#include "engine/core/Log.h"

// Holds the manager that woke last, or null, so callers must allow for null.
SFXManager* SFXManager::instance = nullptr;

SFXManager::~SFXManager() {
    // Clears the pointer only if it is still this one: a newer manager may have woken since, and
    // it must stay reachable.
    if (instance == this) instance = nullptr;
}

void SFXManager::Wake() { instance = this; }

void SFXManager::OnRemoved() {
    if (instance == this) instance = nullptr;
}

// `what` is the calling operation's name, used only in the warnings. An empty clip is caught here,
// so the callers below pass on whatever their pack gives them.
void SFXManager::OneShot(Handle<AudioSource>& source, const ClipRef& clip, const char* what) {
    AudioSource* s = source.Get();
    if (!s) {
        Log::Warning("SFXManager: no source for %s", what);
        return;
    }
    if (!clip) {
        Log::Warning("SFXManager: no clip for %s", what);
        return;
    }
    s->PlayOneShot(clip);
}

void SFXManager::PlaySharkEatSound() { OneShot(sharkEatSource, sharkEatSoundPack.GetSound(), "PlaySharkEatSound"); }
void SFXManager::PlayCoinSoundSingle() { OneShot(coinSource, coinsSoundPack.GetSound(), "PlayCoinSoundSingle"); }
// Shares the coin source, so its volume setting covers both sounds.
void SFXManager::PlayCashRegisterSound() { OneShot(coinSource, cashRegisterSoundPack.GetSound(), "PlayCashRegisterSound"); }
void SFXManager::PlaySharkSwimSound() { OneShot(sharkSwimSource, sharkSwimSoundPack.GetSound(), "PlaySharkSwimSound"); }
void SFXManager::PlaySharkJumpSound() { OneShot(waterEnterExitSource, waterExitSound.GetSound(), "PlaySharkJumpSound"); }
void SFXManager::PlayWaterEnterSound() { OneShot(waterEnterExitSource, waterEnterSound.GetSound(), "PlayWaterEnterSound"); }
void SFXManager::PlayerSharkCollisionSound() { OneShot(sharkSource, collisionHitSounds.GetSound(), "PlayerSharkCollisionSound"); }
void SFXManager::PirateChestOpen() { OneShot(uiEffectsSource, pirateChestOpenSound, "PirateChestOpen"); }
void SFXManager::PlayLevelUpSound() { OneShot(uiEffectsSource, levelUpSound, "PlayLevelUpSound"); }
void SFXManager::PlayUpgradeSound() { OneShot(uiEffectsSource, upgradeSoundMelody, "PlayUpgradeSound"); }
void SFXManager::PlayerAttributeUpgradeSound() { OneShot(uiEffectsSource, upgradeSoundTap, "PlayerAttributeUpgradeSound"); }
void SFXManager::PlayExplosionSound() { OneShot(uiEffectsSource, explosionSound, "PlayExplosionSound"); }
void SFXManager::PlaySharknadoActivationSound() { OneShot(uiEffectsSource, sharknadoActivation, "PlaySharknadoActivationSound"); }
void SFXManager::PlayBossWinSound() { OneShot(uiEffectsSource, bossWinSound, "PlayBossWinSound"); }
void SFXManager::PlayBossLoseSound() { OneShot(uiEffectsSource, bossLoseSound, "PlayBossLoseSound"); }

void SFXManager::StartPlaySharknado() {
    if (AudioSource* s = sharknadoSource.Get())
        s->Play();
    else
        Log::Warning("SFXManager: no sharknado source");
}

void SFXManager::StopPlaySharknado() {
    // No warning here, since with no source there is nothing to silence.
    if (AudioSource* s = sharknadoSource.Get()) s->Stop();
}

void SFXManager::ToSnapshot(AudioMixerSnapshot* snapshot, const char* what) {
    if (!mainMixer || !snapshot) {
        Log::Warning("SFXManager: no mixer or snapshot for %s", what);
        return;
    }
    // Takes 1.0 to blend, unlike the rig's first switch to mainSnap, which takes 0.
    mainMixer->TransitionTo(*snapshot, 1.0f);
}

void SFXManager::StartPlayBossFightMusic() {
    // The mix changes even if the boss source turns out to be missing, so the background tracks
    // are ducked either way.
    ToSnapshot(bossFightSnap, "StartPlayBossFightMusic");
    if (AudioSource* s = bossFightSource.Get())
        s->Play();
    else
        Log::Warning("SFXManager: no boss fight source");
}

void SFXManager::StopPlayBossFightMusic() {
    // Brings the tracks back up from their ducked level; they were never stopped, so nothing has
    // to restart them.
    ToSnapshot(mainSnap, "StopPlayBossFightMusic");
    if (AudioSource* s = bossFightSource.Get()) s->Stop();
}

void SFXManager::SetSoundLevel(float lvl) {
    if (mainMixer) mainMixer->SetFloat("GlobalVolume", lvl);
}

void SFXManager::SetMusicLevel(float lvl) {
    // MusicVolume sits on the parent of Tracks and Boss, so the level holds through snapshot
    // changes and applies to both kinds of music.
    if (mainMixer) mainMixer->SetFloat("MusicVolume", lvl);
}
