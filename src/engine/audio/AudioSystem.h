#pragma once
// The engine's sound: the mixer and every playing voice. A platform device calls Mix with the
// buffer it needs (or, with no speakers, Advance to move time on without making sound); the main
// loop calls Update each frame. No threads: everything runs on the frame.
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
    // Moves every voice `frames` frames on exactly as Mix would, without rendering: the same voices
    // end, loop and free their sources at the same frame, and no clip has to make its samples.
    // The meters read silence afterwards, since nothing was heard.
    void Advance(int frames);
    // Advances the mixer's snapshot transition by real seconds.
    void Update(float realSeconds);

    // What each group put out in the last Mix, after its own and its parents' volumes.
    AudioLevel GroupLevel(const std::string& group) const;
    AudioLevel OutputLevel() const { return output; }
    // Voices playing on sources (not counting the few-millisecond tails of stopped ones).
    int VoiceCount() const { return static_cast<int>(voices.size()); }

private:
    friend class AudioSource;
    // Play positions count clip frames in fixed point with 32 fractional bits: adding the step N
    // times lands exactly where one N-fold step does, so rendering and advancing cannot drift apart.
    using Position = uint64_t;
    static constexpr int kFractionBits = 32;
    static double PositionFrames(Position p) { return static_cast<double>(p) / 4294967296.0; }

    struct Voice {
        AudioSource* source;
        ClipRef clip;
        Position position;
        float volumeScale;
        bool oneShot;
    };
    // A stopped voice fades out over a few milliseconds, so stopping never clicks.
    struct Tail {
        ClipRef clip;
        Position position;
        float gain;
        Position step;
        bool loop;
        int group;  // -1 straight to the output
        int left;
    };
    struct Params {
        float gain;
        Position step;
        bool loop;
    };
    // What moving a voice on did: the frames it sounded from its old position, and whether it ended.
    struct Motion {
        int sounding;
        bool ended;
    };
    void Attach(AudioSource* source);
    void Detach(AudioSource* source);
    void StartVoice(AudioSource* source, const ClipRef& clip, float volumeScale, bool oneShot);
    void StopVoices(AudioSource* source, bool mainOnly);
    const Voice* MainVoice(const AudioSource* source) const;
    bool HasVoice(const AudioSource* source) const;
    // The one place a voice moves: `frames` frames on from `position`, wrapping or ending.
    static Motion Move(Position& position, const Params& params, int clipFrames, int frames);
    // Adds `frames` frames of the clip from `position` into `out` (Move says how many sound).
    static void Render(const AudioClip& clip, Position position, const Params& params, float* out, int frames,
                       int fadeLeft = -1);
    Params ParamsOf(const Voice& voice) const;
    void ToTail(const Voice& voice);
    float* GroupBuffer(int group);
    void ClearMeters();

    std::vector<AudioSource*> sources;
    std::vector<Voice> voices;
    std::vector<Tail> tails;
    std::vector<std::vector<float>> groupBuffers;
    std::vector<float> directBuffer;
    std::vector<float> sourceBuffer;
    std::vector<AudioLevel> groupLevels;
    AudioLevel output;
    bool metersClear = true;
};
