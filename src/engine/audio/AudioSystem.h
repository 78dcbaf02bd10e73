#pragma once
// The engine's sound: the mixer and every playing voice. A platform device calls Mix with the
// buffer it needs; the main loop calls Update each frame. No threads: everything runs on the frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

class AudioSource;

struct AudioLevel {
    float peak = 0.0f;
    float rms = 0.0f;
};

class AudioSystem {
public:
    AudioMixer mixer;

    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Renders the next `frames` frames of interleaved stereo into `out` (overwritten).
    void Mix(float* interleavedStereo, int frames);
    // Advances the mixer's snapshot transition by real seconds.
    void Update(float realSeconds);

    // What each group put out in the last Mix, after its own and its parents' volumes.
    AudioLevel GroupLevel(const std::string& group) const;
    AudioLevel OutputLevel() const { return output; }
    // Voices playing on sources (not counting the few-millisecond tails of stopped ones).
    int VoiceCount() const { return static_cast<int>(voices.size()); }

private:
    friend class AudioSource;
    struct Voice {
        AudioSource* source;
        ClipRef clip;
        double position;  // in clip frames
        float volumeScale;
        bool oneShot;
    };
    // A stopped voice fades out over a few milliseconds, so stopping never clicks.
    struct Tail {
        ClipRef clip;
        double position;
        float gain;
        float pitch;
        bool loop;
        std::string group;
        int left;
    };
    struct Params {
        float gain;
        double step;
        bool loop;
    };
    void Attach(AudioSource* source);
    void Detach(AudioSource* source);
    void StartVoice(AudioSource* source, const ClipRef& clip, float volumeScale, bool oneShot);
    void StopVoices(AudioSource* source, bool mainOnly);
    const Voice* MainVoice(const AudioSource* source) const;
    bool HasVoice(const AudioSource* source) const;
    // Adds the voice into `out`; false once it has ended.
    bool Render(const AudioClip& clip, double& position, const Params& params, float* out, int frames, int fadeLeft = -1);
    Params ParamsOf(const Voice& voice) const;
    void ToTail(const Voice& voice);
    float* GroupBuffer(const std::string& group);

    std::vector<AudioSource*> sources;
    std::vector<Voice> voices;
    std::vector<Tail> tails;
    std::vector<std::vector<float>> groupBuffers;
    std::vector<float> directBuffer;
    std::vector<float> sourceBuffer;
    std::vector<AudioLevel> groupLevels;
    AudioLevel output;
};
