#pragma once
// Every sound effect of the game goes through here: gameplay calls a named operation and never
// touches a source itself. Variants come from sound packs.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/audio/SoundPack.h"

class SFXManager : public Component {
public:
    static SFXManager* instance;

    AudioMixer* mainMixer = nullptr;
    AudioMixerSnapshot* mainSnap = nullptr;
    AudioMixerSnapshot* bossFightSnap = nullptr;

    Handle<AudioSource> sharkSource;
    Handle<AudioSource> sharkEatSource;
    Handle<AudioSource> coinSource;
    Handle<AudioSource> sharkSwimSource;
    Handle<AudioSource> uiEffectsSource;
    Handle<AudioSource> bossFightSource;   // holds the boss-fight music
    Handle<AudioSource> sharknadoSource;   // holds the sharknado loop
    Handle<AudioSource> waterEnterExitSource;

    ClipRef upgradeSoundTap;
    ClipRef pirateChestOpenSound;
    ClipRef upgradeSoundMelody;
    ClipRef levelUpSound;
    ClipRef sharknadoActivation;
    ClipRef bossWinSound;
    ClipRef bossLoseSound;
    ClipRef explosionSound;

    SoundPack collisionHitSounds;
    SoundPack cashRegisterSoundPack;
    SoundPack waterEnterSound;
    SoundPack waterExitSound;
    SoundPack coinsSoundPack;
    SoundPack sharkEatSoundPack;
    SoundPack sharkSwimSoundPack;

    ~SFXManager() override;
    void Wake() override;
    void OnRemoved() override;

    void PlaySharkEatSound();
    void PlayCoinSoundSingle();
    void PlayCashRegisterSound();
    void PlaySharkSwimSound();
    void PlaySharkJumpSound();
    void PlayWaterEnterSound();
    void PlayerSharkCollisionSound();
    void PirateChestOpen();
    void PlayLevelUpSound();
    void PlayUpgradeSound();
    void PlayerAttributeUpgradeSound();
    void PlayExplosionSound();
    void PlaySharknadoActivationSound();
    void PlayBossWinSound();
    void PlayBossLoseSound();
    void StartPlaySharknado();
    void StopPlaySharknado();
    void StartPlayBossFightMusic();
    void StopPlayBossFightMusic();
    void SetSoundLevel(float lvl);
    void SetMusicLevel(float lvl);

    // Called at their moments but kept silent, so a sound can be given to them later in one place.
    void PlayUIClickSound() {}
    void PlayDiamondSoundSingle() {}
    void PlaySnakeRushActivationSound() {}
    void StartPlaySnakeblow() {}
    void StopPlaySnakeblow() {}

private:
    void OneShot(Handle<AudioSource>& source, const ClipRef& clip, const char* what);
    void ToSnapshot(AudioMixerSnapshot* snapshot, const char* what);
};
