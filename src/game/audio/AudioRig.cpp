/*
 * Wires the game's sound onto one host object and returns the manager that gameplay calls. The
 * manager is made first, the mixer is filled if the engine has an audio system, and then the
 * sources, clips and packs are handed over from the bank. Sources name their mixer group by
 * string, so those strings must match the groups the mixer is given.
 */
#include "game/audio/AudioRig.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SFXManager.h"
#include "game/audio/SFXMusicManager.h"

namespace {
// Boss music takes over: the shuffle sinks well under it but does not stop, so it comes back mid-track.
constexpr float kDuckedTracksDb = -28.0f;

// The host must already be in a scene, which BuildAudioRig checks before its first call here.
AudioSource* AddSource(GameObject& host, const char* name, const char* group, float volume) {
    GameObject* object = host.scene->CreateObject(name, &host);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->outputGroup = group;
    source->volume = volume;
    return source;
}

void BuildMixer(AudioMixer& mixer, SFXManager& sfx) {
    // Names go in before anything refers to them: parent before child, group before parameter,
    // parameter before snapshot.
    mixer.AddGroup("Master");
    mixer.AddGroup("Music", "Master");
    mixer.AddGroup("Tracks", "Music");
    mixer.AddGroup("Boss", "Music");
    mixer.AddGroup("SFX", "Master");
    mixer.ExposeParameter("GlobalVolume", "Master");
    mixer.ExposeParameter("MusicVolume", "Music");
    mixer.ExposeParameter("TracksVolume", "Tracks");
    mixer.ExposeParameter("BossVolume", "Boss");
    mixer.ExposeParameter("SfxVolume", "SFX");
    // The manager keeps plain pointers to the mixer and its snapshots, so it must not use them
    // once the mixer is gone.
    sfx.mainMixer = &mixer;
    sfx.mainSnap = mixer.AddSnapshot({"mainSnap", {{"TracksVolume", 0.0f}, {"BossVolume", kMinVolumeDb}}});
    // -28 dB leaves the tracks at about 4% of full amplitude. Both snapshots set the same two
    // parameters, so each one undoes the other and neither touches the player's volume settings.
    sfx.bossFightSnap = mixer.AddSnapshot({"bossFightSnap", {{"TracksVolume", kDuckedTracksDb}, {"BossVolume", 0.0f}}});
    mixer.TransitionTo(*sfx.mainSnap, 0.0f);
}
}  // namespace

SFXManager* BuildAudioRig(GameObject& host, std::shared_ptr<const SoundBank> bank) {
    // Checked before anything is added, so a failed call leaves the host as it was.
    if (!host.scene) {
        Log::Error("audio rig: host '%s' is not in a scene", host.name.c_str());
        return nullptr;
    }
    if (!bank) bank = SoundBank::Shared();
    SFXManager* sfx = host.AddComponent<SFXManager>();
    // Without an audio system mainMixer and both snapshots stay null, and the manager checks for
    // that.
    if (AudioSystem* audio = host.scene->engine ? host.scene->engine->audio : nullptr)
        BuildMixer(audio->mixer, *sfx);
    else
        Log::Info("audio rig: no audio system; the game runs silent");

    sfx->sharkSource = AddSource(host, "sharkSource", "SFX", 0.9f);
    sfx->sharkEatSource = AddSource(host, "sharkEatSource", "SFX", 0.8f);
    sfx->coinSource = AddSource(host, "coinSource", "SFX", 0.6f);
    sfx->sharkSwimSource = AddSource(host, "sharkSwimSource", "SFX", 0.5f);
    sfx->uiEffectsSource = AddSource(host, "uiEffectsSource", "SFX", 0.85f);
    sfx->waterEnterExitSource = AddSource(host, "waterEnterExitSource", "SFX", 0.7f);
    // This source and the sharknado one hold their own looping clip because they are started and
    // stopped, while the others are handed a clip for each sound.
    AudioSource* boss = AddSource(host, "bossFightSource", "Boss", 0.7f);
    boss->clip = bank->bossFightMusic;
    boss->loop = true;
    sfx->bossFightSource = boss;
    AudioSource* nado = AddSource(host, "sharknadoSource", "SFX", 0.6f);
    nado->clip = bank->sharknadoLoop;
    nado->loop = true;
    sfx->sharknadoSource = nado;

    sfx->upgradeSoundTap = bank->upgradeSoundTap;
    sfx->pirateChestOpenSound = bank->pirateChestOpenSound;
    sfx->upgradeSoundMelody = bank->upgradeSoundMelody;
    sfx->levelUpSound = bank->levelUpSound;
    sfx->sharknadoActivation = bank->sharknadoActivation;
    sfx->bossWinSound = bank->bossWinSound;
    sfx->bossLoseSound = bank->bossLoseSound;
    sfx->explosionSound = bank->explosionSound;
    sfx->collisionHitSounds = bank->collisionHitSounds;
    sfx->cashRegisterSoundPack = bank->cashRegisterSoundPack;
    sfx->waterEnterSound = bank->waterEnterSound;
    sfx->waterExitSound = bank->waterExitSound;
    sfx->coinsSoundPack = bank->coinsSoundPack;
    sfx->sharkEatSoundPack = bank->sharkEatSoundPack;
    sfx->sharkSwimSoundPack = bank->sharkSwimSoundPack;

    SFXMusicManager* music = host.AddComponent<SFXMusicManager>();
    // Routed to Tracks rather than Music, so a boss fight can duck it without lowering the boss
    // music too.
    music->musicSource = AddSource(host, "musicSource", "Tracks", 0.55f);
    music->musics = bank->musics;
    return sfx;
}
