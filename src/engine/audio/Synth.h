#pragma once
// Small building blocks for making clips in code: oscillators, noise, envelopes, pitch glides,
// filters, echo and reverb. Buffers are mono at kAudioSampleRate; a clip is made from one or two.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Synth {

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay to the sustain level, hold, then release over the note's last `release` seconds.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.02f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440.0f;
    float freqEnd = 0.0f;      // the glide's end (exponential); 0 holds `freq`
    float amp = 0.5f;
    Adsr env;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
};

int Frames(float seconds);
Buffer Silence(float seconds);
float EnvelopeAt(const Adsr& env, float t, float length);
// Frequency of a note counted in semitones from A4 (440 Hz).
float NoteHz(float semitonesFromA4);

// Adds a tone of `seconds` starting at `start`; the part past the buffer's end is dropped.
void AddTone(Buffer& out, float start, float seconds, const Tone& tone);
void AddNoise(Buffer& out, float start, float seconds, float amp, const Adsr& env, uint32_t seed);

// One-pole filters; `poles` of them in a row for a steeper slope.
void LowPass(Buffer& buffer, float cutoffHz, int poles = 1);
void HighPass(Buffer& buffer, float cutoffHz, int poles = 1);
// A low-pass whose cutoff glides exponentially from `fromHz` to `toHz` over the buffer.
void LowPassSweep(Buffer& buffer, float fromHz, float toHz, int poles = 1);
void Echo(Buffer& buffer, float delaySeconds, float feedback, float mix);
// A short room: `size` 0..1 scales the room, `wet` the reverb's share.
void Reverb(Buffer& buffer, float size, float wet);

void Gain(Buffer& buffer, float gain);
void Normalize(Buffer& buffer, float peak);
void FadeIn(Buffer& buffer, float seconds);
void FadeOut(Buffer& buffer, float seconds);
// Adds `src` into `dst` at `start` seconds, growing `dst` as needed.
void MixInto(Buffer& dst, const Buffer& src, float start, float gain = 1.0f);
float Peak(const Buffer& buffer);

ClipRef MakeClip(const std::string& name, Buffer mono);
// A mono clip of `frames` frames whose samples `make` returns the first time they are needed.
ClipRef LazyClip(const std::string& name, int frames, std::function<Buffer()> make);
ClipRef MakeStereoClip(const std::string& name, const Buffer& left, const Buffer& right);

}  // namespace Synth
