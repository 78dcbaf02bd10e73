#pragma once
// The headless runner's device: mixes each frame's worth of sound into a scratch buffer and keeps
// totals, so a run without speakers still exercises (and can report) everything it would hear.
#include <cstdint>
#include <vector>

class AudioSystem;

class NullAudioDevice {
public:
    int64_t framesMixed = 0;  // stereo frames rendered so far
    float peak = 0.0f;        // the loudest sample rendered so far

    // Mixes `realSeconds` worth of frames (fractions carry over to the next call).
    void Pump(AudioSystem& audio, double realSeconds);

private:
    std::vector<float> scratch;
    double carry = 0.0;
};
