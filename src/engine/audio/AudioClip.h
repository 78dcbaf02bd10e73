#pragma once
// A sound held in memory: mono or interleaved stereo float samples at the engine's one sample rate.
#include <memory>
#include <string>
#include <vector>

constexpr int kAudioSampleRate = 48000;

struct AudioClip {
    std::string name;
    int channels = 1;            // 1 mono, 2 interleaved stereo
    std::vector<float> samples;  // frames * channels values

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(kAudioSampleRate); }
};

// Clips are shared by sources, packs and the bank that made them; the last holder frees them.
using ClipRef = std::shared_ptr<const AudioClip>;
