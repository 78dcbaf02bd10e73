/*
 * Indexes the variants with the pack's own generator, which moves on with each successful draw.
 */
#include "game/audio/SoundPack.h"

#include "engine/core/Log.h"

ClipRef SoundPack::GetSound() {
    if (sounds.empty()) {
        Log::Warning("sound pack has no sounds; nothing played");
        return nullptr;
    }
    return sounds[static_cast<size_t>(random.Range(0, static_cast<int>(sounds.size())))];
}
