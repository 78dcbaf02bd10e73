#pragma once
// The headless runner's device. It moves the audio system on by each frame's worth of time, so
// voices start, loop, end and free their sources at the same game times as with speakers, but by
// default it renders nothing: no clip makes its samples and a frame of sound costs next to nothing.
// With `renderSamples` it mixes into a scratch buffer instead, for checks of what would be heard.
#include <cstdint>
#include <vector>

class AudioSystem;

class NullAudioDevice {
public:
    bool renderSamples = false;
    int64_t framesMixed = 0;  // stereo frames moved on so far, rendered or not
    float peak = 0.0f;        // the loudest sample rendered so far (stays 0 unless renderSamples)

    NullAudioDevice() = default;
    explicit NullAudioDevice(bool render) : renderSamples(render) {}

    // Moves `realSeconds` worth of frames on (fractions carry over to the next call).
    void Pump(AudioSystem& audio, double realSeconds);

private:
    std::vector<float> scratch;
    double carry = 0.0;
};
