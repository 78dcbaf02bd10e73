#pragma once
// Every clip and sound pack of the game, made in code (the game ships no sound files). Building the
// bank only sets out each clip's length and recipe; a clip's samples are synthesized the first time
// a mix needs them, so the headless runner, which never renders, never synthesizes. A window should
// call Prepare once at start, so a long clip (a music track) does not hitch its first play.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundPack.h"

struct SoundBank {
    ClipRef upgradeSoundTap;
    ClipRef pirateChestOpenSound;
    ClipRef upgradeSoundMelody;
    ClipRef levelUpSound;
    ClipRef sharknadoActivation;
    ClipRef sharknadoLoop;
    ClipRef bossWinSound;
    ClipRef bossLoseSound;
    ClipRef explosionSound;
    ClipRef bossFightMusic;

    SoundPack collisionHitSounds;
    SoundPack cashRegisterSoundPack;
    SoundPack waterEnterSound;
    SoundPack waterExitSound;
    SoundPack coinsSoundPack;
    SoundPack sharkEatSoundPack;
    SoundPack sharkSwimSoundPack;

    std::vector<ClipRef> musics;  // the background tracks, each a loopable 20-40 s piece

    static SoundBank Build();
    // Synthesizes every clip that has not been yet (about a tenth of a second in all).
    void Prepare() const;
    // Every clip of the bank: the single ones, the packs' variants and the music.
    std::vector<ClipRef> AllClips() const;
    // Built on first use and kept: scene reloads share the same clips.
    static std::shared_ptr<const SoundBank> Shared();
};
