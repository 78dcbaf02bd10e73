#pragma once
// Plays a clip (restarted by Play) and any number of overlapping one-shots, through a mixer group.
// It reaches the mixer through engine().audio; without one it stays silent. Disabling or removing
// the source stops its voices.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

class AudioSystem;

class AudioSource : public Component {
public:
    ClipRef clip;
    bool loop = false;
    float volume = 1.0f;       // linear, 0..1
    float pitch = 1.0f;        // playback speed: 2 plays an octave up in half the time
    std::string outputGroup;   // mixer group name; empty goes straight to the output
    bool playOnAwake = false;  // plays `clip` when first enabled

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRemoved() override;

    // Restarts `clip` from its start; one-shots already playing go on.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays `oneShot` once over whatever this source already plays.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into `clip` of the clip started by Play (0 when it is not playing).
    float playbackTime() const;
    // Peak level this source put out in the last mix, before its group's volume.
    float LastPeak() const { return lastPeak; }

private:
    friend class AudioSystem;
    AudioSystem* System();
    void Detach();

    AudioSystem* system = nullptr;  // set while the system knows this source; cleared by either side
    float lastPeak = 0.0f;
    bool awoke = false;
};
