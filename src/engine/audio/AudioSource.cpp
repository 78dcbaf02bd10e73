/*
 * Lets a component start, stop and query voices that live in the audio system. The link is made on
 * the first Play or PlayOneShot that passes its checks, and from then on the system holds a raw
 * pointer to this source. Detach takes that pointer back, which is why both removal and
 * destruction go through it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

AudioSource::~AudioSource() { Detach(); }

void AudioSource::OnEnable() {
    // awoke is not reset, so a source that is disabled and enabled again does not start its clip a
    // second time.
    if (!awoke) {
        awoke = true;
        if (playOnAwake) Play();
    }
}

void AudioSource::OnDisable() {
    if (system) system->StopVoices(this, false);
}

void AudioSource::OnRemoved() { Detach(); }

void AudioSource::Detach() {
    if (system) system->Detach(this);
    system = nullptr;
}

AudioSystem* AudioSource::System() {
    if (system) return system;
    if (!gameObject || !gameObject->scene || !gameObject->scene->engine) return nullptr;
    // Attach fills in system, so the return below gives null only when the engine has no audio.
    if (AudioSystem* audio = gameObject->scene->engine->audio) audio->Attach(this);
    return system;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("audio: Play on '%s' with no clip", gameObject ? gameObject->name.c_str() : "?");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: Play on '%s', which is not active", gameObject ? gameObject->name.c_str() : "?");
        return;
    }
    AudioSystem* audio = System();
    if (!audio) return;
    // Clearing the old main voice first keeps at most one per source, which MainVoice relies on.
    audio->StopVoices(this, true);
    audio->StartVoice(this, clip, 1.0f, false);
}

void AudioSource::Stop() {
    if (system) system->StopVoices(this, false);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("audio: PlayOneShot on '%s' with no clip", gameObject ? gameObject->name.c_str() : "?");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: PlayOneShot on '%s', which is not active", gameObject ? gameObject->name.c_str() : "?");
        return;
    }
    AudioSystem* audio = System();
    if (!audio) return;
    audio->StartVoice(this, oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const { return system && system->HasVoice(this); }

float AudioSource::playbackTime() const {
    const AudioSystem::Voice* v = system ? system->MainVoice(this) : nullptr;
    return v ? static_cast<float>(AudioSystem::PositionFrames(v->position) / kAudioSampleRate) : 0.0f;
}
