/*
 * Makes sounds by arithmetic in mono float buffers and wraps the results as clips. A caller sizes
 * a buffer, for instance with Silence, adds tones and noise into it, shapes it with filters, echo,
 * reverb and fades, and hands it to a clip maker. AddTone and AddNoise stop at the buffer's end,
 * while MixInto lengthens its target. The filters, echo and reverb work in place and start from
 * zero state on each call, so running one over two halves of a sound differs from running it over
 * the whole.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace Synth {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kTableSize = 4096;

// One entry more than the table size, so SineAt can blend toward the next entry even from the last
// step.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; i++) t[static_cast<size_t>(i)] = std::sin(2.0f * kPi * static_cast<float>(i) / kTableSize);
        return t;
    }();
    return table;
}

// phase must lie in 0 up to but not including 1; 1 would read past the table's end.
inline float SineAt(const std::array<float, kTableSize + 1>& table, float phase) {
    const float x = phase * kTableSize;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return table[static_cast<size_t>(i)] + (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
}

// Smooths the jump of a saw or square so high notes do not alias into a harsh buzz.
inline float PolyBlep(float t, float dt) {
    // t is the phase and dt the phase per sample, so only the samples right beside the wrap
    // change. Just after it the correction runs from -1 up to 0, just before it from 0 up to 1,
    // which turns the jump into a short curve.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline uint32_t XorShift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Filter states decaying toward zero would sink into denormal floats, which run many times slower;
// a far-below-hearing offset on the input keeps them normal.
constexpr float kAntiDenormal = 1e-18f;

inline float Coefficient(float cutoffHz) {
    // The clamp keeps the result between 0 and about 0.94, so a filter built on it cannot run
    // away.
    cutoffHz = std::clamp(cutoffHz, 1.0f, kAudioSampleRate * 0.45f);
    return 1.0f - std::exp(-2.0f * kPi * cutoffHz / kAudioSampleRate);
}
}  // namespace

// Rounds to the nearest sample; zero, negative and NaN times give 0, so a negative start is
// treated as the beginning.
int Frames(float seconds) { return seconds > 0 ? static_cast<int>(seconds * kAudioSampleRate + 0.5f) : 0; }

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(Frames(seconds)), 0.0f); }

float NoteHz(float semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

float EnvelopeAt(const Adsr& e, float t, float length) {
    if (t < 0 || t >= length) return 0.0f;
    float level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1.0f + (e.sustain - 1.0f) * ((t - e.attack) / e.decay);
    else
        level = e.sustain;
    const float releaseStart = length - e.release;
    if (e.release > 0 && t > releaseStart) level *= (length - t) / e.release;
    return level;
}

namespace {
template <Wave W>
inline float Oscillator(const std::array<float, kTableSize + 1>& table, float phase, float dt) {
    if constexpr (W == Wave::Sine) {
        return SineAt(table, phase);
    } else if constexpr (W == Wave::Triangle) {
        (void)dt;
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    } else if constexpr (W == Wave::Square) {
        float v = phase < 0.5f ? 1.0f : -1.0f;
        v += PolyBlep(phase, dt);
        // A square also jumps down in mid-cycle; half a cycle's shift brings that jump to the wrap
        // point, where the same correction is taken off instead of added.
        float p2 = phase + 0.5f;
        if (p2 >= 1.0f) p2 -= 1.0f;
        return (v - PolyBlep(p2, dt)) * 0.7f;
    } else {
        return (2.0f * phase - 1.0f - PolyBlep(phase, dt)) * 0.7f;
    }
}

template <Wave W>
void RenderTone(float* out, int first, int begin, int end, float seconds, const Tone& tone) {
    const auto& table = SineTable();
    const float sr = static_cast<float>(kAudioSampleRate);
    const int count = Frames(seconds);
    const float freqEnd = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
    // A constant factor per sample makes the glide even in pitch: from 220 to 440 Hz it passes
    // about 311 Hz halfway.
    const float ratio = std::pow(freqEnd / tone.freq, 1.0f / static_cast<float>(count));
    float freq = tone.freq * std::pow(ratio, static_cast<float>(begin - first));
    float phase = 0.0f, vibPhase = 0.0f;
    const float invSr = 1.0f / sr;
    const float vibStep = tone.vibratoHz / sr;
    // One semitone gives 0.0578, close to the true step of 0.0595.
    const float vibScale = tone.vibratoDepth / 12.0f * 0.6931472f;  // semitones to a natural-log factor
    // The envelope is linear over short blocks: smooth to the ear and far cheaper than per sample.
    constexpr int kBlock = 64;
    for (int i = begin; i < end;) {
        const int k = i - first;
        const int blockEnd = std::min(end, i + kBlock);
        const float e0 = EnvelopeAt(tone.env, static_cast<float>(k) / sr, seconds) * tone.amp;
        // This is also the next block's starting level, so the blocks join without a step.
        const float e1 = EnvelopeAt(tone.env, static_cast<float>(k + (blockEnd - i)) / sr, seconds) * tone.amp;
        const float de = (e1 - e0) / static_cast<float>(blockEnd - i);
        float e = e0;
        if (vibStep > 0 && vibScale != 0) {
            for (; i < blockEnd; i++) {
                const float f = freq * (1.0f + vibScale * SineAt(table, vibPhase));
                vibPhase += vibStep;
                if (vibPhase >= 1.0f) vibPhase -= 1.0f;
                // Below half a cycle per sample, one subtraction is enough to wrap the phase, and
                // the two correction zones of PolyBlep do not meet.
                const float dt = std::min(f * invSr, 0.49f);
                out[i] += Oscillator<W>(table, phase, dt) * e;
                e += de;
                phase += dt;
                if (phase >= 1.0f) phase -= 1.0f;
                freq *= ratio;
            }
        } else {
            for (; i < blockEnd; i++) {
                const float dt = std::min(freq * invSr, 0.49f);
                out[i] += Oscillator<W>(table, phase, dt) * e;
                e += de;
                phase += dt;
                if (phase >= 1.0f) phase -= 1.0f;
                freq *= ratio;
            }
        }
    }
}
}  // namespace

void AddTone(Buffer& out, float start, float seconds, const Tone& tone) {
    const int first = Frames(start);
    const int count = Frames(seconds);
    if (count <= 0 || !(tone.freq > 0)) return;
    const int begin = std::max(first, 0);
    // Only the loop is cut short: RenderTone still gets the full seconds, so a note that runs over
    // the buffer's end keeps its glide and envelope timing.
    const int end = std::min(first + count, static_cast<int>(out.size()));
    if (begin >= end) return;
    switch (tone.wave) {
        case Wave::Sine: RenderTone<Wave::Sine>(out.data(), first, begin, end, seconds, tone); break;
        case Wave::Triangle: RenderTone<Wave::Triangle>(out.data(), first, begin, end, seconds, tone); break;
        case Wave::Square: RenderTone<Wave::Square>(out.data(), first, begin, end, seconds, tone); break;
        case Wave::Saw: RenderTone<Wave::Saw>(out.data(), first, begin, end, seconds, tone); break;
    }
}

void AddNoise(Buffer& out, float start, float seconds, float amp, const Adsr& env, uint32_t seed) {
    const int first = Frames(start);
    const int count = Frames(seconds);
    const int end = std::min(first + count, static_cast<int>(out.size()));
    // A seed of 0 is swapped for a fixed one because XorShift would stay at 0 for good; equal
    // seeds give equal noise.
    uint32_t s = seed ? seed : 0x9e3779b9u;
    const float sr = static_cast<float>(kAudioSampleRate);
    constexpr int kBlock = 64;
    for (int i = std::max(first, 0); i < end;) {
        const int blockEnd = std::min(end, i + kBlock);
        const float e0 = EnvelopeAt(env, static_cast<float>(i - first) / sr, seconds) * amp;
        const float e1 = EnvelopeAt(env, static_cast<float>(blockEnd - first) / sr, seconds) * amp;
        const float de = (e1 - e0) / static_cast<float>(blockEnd - i);
        float e = e0;
        for (; i < blockEnd; i++) {
            // The top 24 bits fit a float exactly: 0 maps to -1, 8388608 to 0, and the largest
            // value to just under 1.
            const float n = static_cast<float>(XorShift(s) >> 8) / 8388608.0f - 1.0f;
            out[static_cast<size_t>(i)] += n * e;
            e += de;
        }
    }
}

void LowPass(Buffer& buffer, float cutoffHz, int poles) {
    const float a = Coefficient(cutoffHz), b = 1.0f - a;
    for (; poles >= 2; poles -= 2) {
        float y1 = 0, y2 = 0;  // two poles in one pass: their chains overlap in the pipeline
        for (float& x : buffer) {
            y1 = y1 * b + (x + kAntiDenormal) * a;
            y2 = y2 * b + y1 * a;
            x = y2;
        }
    }
    if (poles == 1) {
        float y = 0;
        for (float& x : buffer) x = y = y * b + (x + kAntiDenormal) * a;
    }
}

void HighPass(Buffer& buffer, float cutoffHz, int poles) {
    const float a = Coefficient(cutoffHz), b = 1.0f - a;
    for (int p = 0; p < poles; p++) {
        float y = 0;
        for (float& x : buffer) {
            y = y * b + (x + kAntiDenormal) * a;
            x -= y;
        }
    }
}

void LowPassSweep(Buffer& buffer, float fromHz, float toHz, int poles) {
    if (buffer.empty()) return;
    const float ratio = std::pow(std::max(toHz, 1.0f) / std::max(fromHz, 1.0f), 1.0f / static_cast<float>(buffer.size()));
    float y[4] = {0, 0, 0, 0};
    poles = std::clamp(poles, 1, 4);
    float a = 0, b = 1;
    for (size_t i = 0; i < buffer.size(); i++) {
        // pow and exp are costly, so the cutoff is refreshed every 32 samples; working it out from
        // i keeps rounding errors from adding up.
        if (i % 32 == 0) {
            a = Coefficient(fromHz * std::pow(ratio, static_cast<float>(i)));
            b = 1.0f - a;
        }
        float x = buffer[i] + kAntiDenormal;
        for (int p = 0; p < poles; p++) x = y[p] = y[p] * b + x * a;
        buffer[i] = x;
    }
}

void Echo(Buffer& buffer, float delaySeconds, float feedback, float mix) {
    const size_t d = static_cast<size_t>(Frames(delaySeconds));
    // An echo this late would fall outside the buffer, which is not lengthened; pad it with
    // silence first to keep the tail.
    if (d == 0 || d >= buffer.size()) return;
    // wet[i] = (dry[i - d] + wet[i - d]) * feedback, kept in a ring of d samples.
    Buffer ring(d, 0.0f);
    // Makes the first echo as loud as mix for a feedback of 0.001 or more: with feedback 0.5 and
    // mix 0.3 the echoes come at 0.3, 0.15 and 0.075.
    const float scale = mix / std::max(feedback, 1e-3f);
    size_t at = 0;
    for (size_t i = 0; i < buffer.size(); i++) {
        const float wet = ring[at];
        ring[at] = (buffer[i] + kAntiDenormal + wet) * feedback;
        buffer[i] += wet * scale;
        if (++at == d) at = 0;
    }
}

void Reverb(Buffer& buffer, float size, float wet) {
    size = std::clamp(size, 0.0f, 1.0f);
    const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
    // Runs from 0.7 to 0.95, below 1, so the combs die away.
    const float feedback = 0.7f + 0.25f * size;
    Buffer out(buffer.size(), 0.0f);
    // Four damped combs side by side in one pass, then two all-passes to smear the echoes.
    Buffer lines[4];
    size_t d[4], at[4] = {0, 0, 0, 0};
    float damp[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; c++) {
        // A size of 0.5 gives a factor of 1 and the listed times; 0 shortens them to 0.6, 1
        // stretches them to 1.4. The lengths differ so that the echoes of the four combs seldom
        // coincide.
        d[c] = static_cast<size_t>(std::max(1, Frames(combMs[c] * (0.6f + 0.8f * size) / 1000.0f)));
        lines[c].assign(d[c], 0.0f);
    }
    for (size_t i = 0; i < buffer.size(); i++) {
        const float x = buffer[i] + kAntiDenormal;
        float sum = 0;
        for (int c = 0; c < 4; c++) {
            float& slot = lines[c][at[c]];
            const float y = slot;
            damp[c] = damp[c] * 0.6f + y * 0.4f;  // darker tail, like a soft room
            slot = x + damp[c] * feedback;
            sum += y;
            if (++at[c] == d[c]) at[c] = 0;
        }
        out[i] = sum * 0.25f;
    }
    for (float ms : {5.0f, 1.7f}) {
        const size_t n = static_cast<size_t>(Frames(ms / 1000.0f));
        Buffer line(n, 0.0f);
        size_t pos = 0;
        for (size_t i = 0; i < out.size(); i++) {
            const float delayed = line[pos];
            const float x = out[i];
            line[pos] = x + delayed * 0.5f;
            out[i] = delayed - x * 0.5f;
            if (++pos == n) pos = 0;
        }
    }
    // The dry part is untouched until here. A wet of 0.4 gives 0.8 dry plus 0.4 reverb.
    for (size_t i = 0; i < buffer.size(); i++) buffer[i] = buffer[i] * (1.0f - wet * 0.5f) + out[i] * wet;
}

void Gain(Buffer& buffer, float gain) {
    for (float& x : buffer) x *= gain;
}

float Peak(const Buffer& buffer) {
    float p = 0;
    for (float x : buffer) p = std::max(p, std::fabs(x));
    return p;
}

void Normalize(Buffer& buffer, float peak) {
    const float p = Peak(buffer);
    // A silent or nearly silent buffer is left as it is, since the factor would be huge or
    // infinite.
    if (p > 1e-9f) Gain(buffer, peak / p);
}

void FadeIn(Buffer& buffer, float seconds) {
    const size_t n = std::min(buffer.size(), static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < n; i++) buffer[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Buffer& buffer, float seconds) {
    const size_t n = std::min(buffer.size(), static_cast<size_t>(Frames(seconds)));
    // Counts back from the end, so the last sample becomes 0.
    for (size_t i = 0; i < n; i++) buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void MixInto(Buffer& dst, const Buffer& src, float start, float gain) {
    const size_t first = static_cast<size_t>(Frames(start));
    if (dst.size() < first + src.size()) dst.resize(first + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); i++) dst[first + i] += src[i] * gain;
}

ClipRef MakeClip(const std::string& name, Buffer mono) {
    // The clip is made all the same; StartVoice refuses to play one without frames.
    if (mono.empty()) Log::Warning("audio: clip '%s' has no samples", name.c_str());
    return std::make_shared<const AudioClip>(name, 1, std::move(mono));
}

// make is passed on, not called, so the length must be given up front; Advance can then time a
// voice from frames alone.
ClipRef LazyClip(const std::string& name, int frames, std::function<Buffer()> make) {
    if (frames <= 0) Log::Warning("audio: clip '%s' has no samples", name.c_str());
    return std::make_shared<const AudioClip>(name, 1, frames, std::move(make));
}

ClipRef MakeStereoClip(const std::string& name, const Buffer& left, const Buffer& right) {
    const size_t n = std::max(left.size(), right.size());
    if (n == 0) Log::Warning("audio: clip '%s' has no samples", name.c_str());
    std::vector<float> samples(n * 2, 0.0f);
    for (size_t i = 0; i < left.size(); i++) samples[2 * i] = left[i];
    for (size_t i = 0; i < right.size(); i++) samples[2 * i + 1] = right[i];
    return std::make_shared<const AudioClip>(name, 2, std::move(samples));
}

}  // namespace Synth
