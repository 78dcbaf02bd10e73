#pragma once
// Writes the game's music in code: a chord loop with bass, chord stabs, a generated melody and
// drums, arranged from a few rendered sections, so a 30-second track costs a fraction of that to make.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

struct MusicStyle {
    std::string name;
    float tonic = 3.0f;                  // the key's root, in semitones from A4 (3 is C5)
    bool minor = false;
    float bpm = 112.0f;
    std::vector<int> progression;        // scale degrees (0-based), one chord a bar
    std::vector<int> arrangement;        // which section plays each pass of the progression
    uint32_t seed = 1;
    Synth::Wave lead = Synth::Wave::Triangle;
    Synth::Wave stabs = Synth::Wave::Triangle;
    float leadVibrato = 0.0f;            // semitones
    bool busyDrums = true;               // snare and eighth hats; otherwise a soft shaker groove
};

class MusicComposer {
public:
    // A loopable mono track (the tail of its last bar wraps onto its start), rendered the first
    // time its samples are needed.
    static ClipRef Compose(const MusicStyle& style);
    // The track's length, known without rendering it.
    static int TrackFrames(const MusicStyle& style);
    // The track's samples, rendered now.
    static Synth::Buffer Render(const MusicStyle& style);
};
