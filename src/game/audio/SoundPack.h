#pragma once
// A set of variants of one sound; each play draws one at random so repeats do not tire the ear.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

class SoundPack {
public:
    std::vector<ClipRef> sounds;

    // One of `sounds`, uniformly (the same may come twice in a row); null, with a warning, when empty.
    ClipRef GetSound();

private:
    Random random{0x50a9d};
};
