#pragma once
// A sound held in memory: mono or interleaved stereo float samples at the engine's one sample rate.
// A clip made in code may be lazy: it knows its length from the start and makes its samples the
// first time something needs them (a real mix, or Prepare), so a run that never renders sound, like
// the headless runner, never pays for making them. The game is single-threaded, so no locking.
#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr int kAudioSampleRate = 48000;

class AudioClip {
public:
    using Maker = std::function<std::vector<float>()>;

    const std::string name;
    const int channels = 1;  // 1 mono, 2 interleaved stereo

    AudioClip() = default;
    // A clip whose samples are already made: frames * channels values.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    // A clip of `frames` frames whose samples `make` returns on first need. It must return exactly
    // frames * channels values; other counts are logged as an error and cut or padded with silence.
    AudioClip(std::string name, int channels, int frames, Maker make);

    int frames() const { return frameCount; }
    float length() const { return static_cast<float>(frameCount) / static_cast<float>(kAudioSampleRate); }
    // Whether the samples exist yet.
    bool made() const { return !maker; }
    // The samples, made now if they are not yet.
    const std::vector<float>& Samples() const {
        if (maker) Make();
        return samples;
    }
    void Prepare() const { (void)Samples(); }

private:
    void Make() const;

    int frameCount = 0;
    mutable std::vector<float> samples;
    mutable Maker maker;
};

// Clips are shared by sources, packs and the bank that made them; the last holder frees them.
using ClipRef = std::shared_ptr<const AudioClip>;
