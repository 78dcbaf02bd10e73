#pragma once
// The scene builder's one call for sound: mixer groups and snapshots, the sources on child objects
// routed to their groups, the clips and packs, and the SFXManager and SFXMusicManager on `host`.
//   Master -> Music -> Tracks (background music), Boss (boss-fight music);  Master -> SFX
//   "GlobalVolume" = Master, "MusicVolume" = Music; "mainSnap" and "bossFightSnap" set the
//   Tracks and Boss volumes ("TracksVolume", "BossVolume").
#include <memory>

#include "game/audio/SoundBank.h"

class GameObject;
class SFXManager;

// `bank` null uses SoundBank::Shared(). Without engine().audio the managers exist but stay silent.
SFXManager* BuildAudioRig(GameObject& host, std::shared_ptr<const SoundBank> bank = nullptr);
