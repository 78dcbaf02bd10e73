/*
 * Start clears out null tracks and hands over to the PlayMusic routine, which settles on one
 * looping track or goes round picking, starting and timing tracks. prevID carries the last pick
 * from one round to the next. The source is looked up again after a wait instead of being kept
 * across it.
 */
#include "game/audio/SFXMusicManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

void SFXMusicManager::Start() {
    // Must come before PlayMusic, which calls length() on a track without a null check.
    if (std::erase(musics, nullptr) > 0) Log::Warning("SFXMusicManager: empty music tracks dropped");
    StartRoutine(PlayMusic());
}

Routine SFXMusicManager::PlayMusic() {
    const int n = static_cast<int>(musics.size());
    AudioSource* source = musicSource.Get();
    if (!source) {
        Log::Warning("SFXMusicManager: no music source; no music");
        co_return;
    }
    // With fewer than two tracks there is no shuffle: one track loops for good, none ends here.
    if (n < 2) {
        if (n == 0) {
            Log::Warning("SFXMusicManager: no music tracks; no music");
            co_return;
        }
        prevID = 0;
        source->clip = musics[0];
        source->loop = true;
        source->Play();
        co_return;
    }
    for (;;) {
        // prevID starts at 0, so unless it was set elsewhere the first draw is redrawn until it is
        // not track 0.
        int next = prevID;
        while (next == prevID) next = engine().random.Range(0, n);
        prevID = next;
        const ClipRef& track = musics[static_cast<size_t>(next)];
        if (AudioSource* s = musicSource.Get()) {
            s->clip = track;
            s->loop = false;
            s->Play();
        }
        co_await WaitSeconds(track->length());
        if (AudioSource* s = musicSource.Get()) s->Stop();
        co_await NextFrame();
    }
}
