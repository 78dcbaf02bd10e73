#pragma once
// The background music: an endless shuffle that never plays the same track twice in a row.
// Tracks are timed in scaled game time, so a paused game holds the next track back.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class SFXMusicManager : public Component {
public:
    Handle<AudioSource> musicSource;
    std::vector<ClipRef> musics;
    int prevID = 0;

    void Start() override;

private:
    Routine PlayMusic();
};
