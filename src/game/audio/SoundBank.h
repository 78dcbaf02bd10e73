#pragma once
// Every clip and sound pack of the game, synthesized at start-up (the game ships no sound files).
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
    // Built on first use and kept: scene reloads share the same clips.
    static std::shared_ptr<const SoundBank> Shared();
};
