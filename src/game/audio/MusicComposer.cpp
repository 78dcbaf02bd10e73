#include "game/audio/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

using namespace Synth;

namespace {
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Stems {
    Buffer bass, stabs, lead, drums;
    explicit Stems(size_t n) : bass(n, 0.0f), stabs(n, 0.0f), lead(n, 0.0f), drums(n, 0.0f) {}
};

// Semitones from A4 of a scale degree (may run past the octave either way).
float DegreeToSemis(const MusicStyle& s, int degree) {
    const int* scale = s.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int d = degree - octave * 7;
    return s.tonic + static_cast<float>(octave * 12 + scale[d]);
}

void Kick(Buffer& b, float t, float amp) {
    AddTone(b, t, 0.22f, Tone{Wave::Sine, 160.0f, 42.0f, amp, {0.001f, 0.2f, 0.0f, 0.01f}});
}

void Snare(Buffer& b, float t, float amp, uint32_t seed) {
    Buffer n = Silence(0.16f);
    AddNoise(n, 0, 0.16f, amp, {0.001f, 0.14f, 0.0f, 0.01f}, seed);
    HighPass(n, 900.0f);
    LowPass(n, 6000.0f);
    AddTone(n, 0, 0.1f, Tone{Wave::Triangle, 200.0f, 150.0f, amp * 0.5f, {0.001f, 0.09f, 0.0f, 0.01f}});
    MixInto(b, n, t);
}

void Hat(Buffer& b, float t, float amp, uint32_t seed, float length) {
    Buffer n = Silence(length);
    AddNoise(n, 0, length, amp, {0.001f, length * 0.9f, 0.0f, 0.005f}, seed);
    HighPass(n, 7000.0f, 2);
    MixInto(b, n, t);
}

// One pass of the progression, `bars` long, with the melody drawn from `seed`.
void RenderSection(const MusicStyle& s, Stems& st, uint32_t seed, bool highMelody) {
    const float beat = 60.0f / s.bpm;
    const float eighth = beat / 2;
    const float bar = beat * 4;
    Random rng(seed);
    int prev = 4 + (highMelody ? 3 : 0);  // the second section sings a little higher
    for (size_t b = 0; b < s.progression.size(); b++) {
        const int root = s.progression[b];
        const float t0 = bar * static_cast<float>(b);
        // Bass: root on the beat, a fifth or octave bounce on the off-beats.
        for (int e = 0; e < 8; e++) {
            const int deg = root + ((e % 4 == 3) ? 4 : (e % 2 == 1 ? 7 : 0)) - 14;
            const float f = NoteHz(DegreeToSemis(s, deg));
            const float len = eighth * 0.9f;
            AddTone(st.bass, t0 + eighth * e, len, Tone{Wave::Triangle, f, 0, e % 2 ? 0.35f : 0.5f, {0.004f, 0.12f, 0.5f, 0.03f}});
            AddTone(st.bass, t0 + eighth * e, len, Tone{Wave::Sine, f * 0.5f, 0, 0.3f, {0.004f, 0.12f, 0.6f, 0.03f}});
        }
        // Chord stabs on the off-beats.
        for (int k = 0; k < 4; k++) {
            for (int voice = 0; voice < 3; voice++) {
                const float f = NoteHz(DegreeToSemis(s, root + voice * 2 - 7));
                AddTone(st.stabs, t0 + beat * k + eighth, eighth * 0.8f, Tone{s.stabs, f, 0, 0.14f, {0.003f, 0.1f, 0.3f, 0.03f}});
            }
        }
        // Melody: chord tones on strong eighths, steps between them, a rest now and then.
        static const uint8_t rhythms[4][8] = {{1, 0, 1, 0, 1, 1, 0, 1}, {1, 1, 0, 1, 1, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 0, 0}};
        const int r = b + 1 == s.progression.size() ? 3 : rng.Range(0, 3);
        for (int e = 0; e < 8; e++) {
            if (!rhythms[r][e]) continue;
            int len = 1;
            while (e + len < 8 && !rhythms[r][e + len] && len < 3) len++;
            int deg;
            if (e % 2 == 0) {
                const int tones[3] = {root, root + 2, root + 4};
                int best = tones[0] + 7;
                for (int oct = -7; oct <= 7; oct += 7)
                    for (int t : tones)
                        if (std::abs(t + oct - prev) < std::abs(best - prev)) best = t + oct;
                deg = best;
                if (rng.Value() < 0.25f) deg += rng.Value() < 0.5f ? 2 : -2;
            } else {
                deg = prev + (rng.Value() < 0.5f ? 1 : -1);
            }
            deg = std::clamp(deg, 0, 11);
            prev = deg;
            const float f = NoteHz(DegreeToSemis(s, deg));
            const float dur = eighth * static_cast<float>(len) * 0.95f;
            Tone lead{s.lead, f, 0, 0.3f, {0.008f, 0.2f, 0.45f, 0.05f}};
            lead.vibratoHz = 5.0f;
            lead.vibratoDepth = s.leadVibrato;
            AddTone(st.lead, t0 + eighth * e, dur, lead);
            // A soft bell partial gives the lead a glassy, friendly top.
            AddTone(st.lead, t0 + eighth * e, std::min(dur, 0.25f), Tone{Wave::Sine, f * 2.0f, 0, 0.08f, {0.002f, 0.2f, 0.0f, 0.02f}});
        }
        // Drums.
        const uint32_t ds = seed * 31 + static_cast<uint32_t>(b) * 7;
        for (int k = 0; k < 4; k++) {
            const float t = t0 + beat * k;
            if (s.busyDrums) {
                if (k % 2 == 0) Kick(st.drums, t, 0.8f);
                if (k == 3) Kick(st.drums, t + eighth, 0.5f);
                if (k % 2 == 1) Snare(st.drums, t, 0.45f, ds + static_cast<uint32_t>(k));
                Hat(st.drums, t + eighth, 0.22f, ds + 11 + static_cast<uint32_t>(k), 0.04f);
                Hat(st.drums, t, 0.12f, ds + 23 + static_cast<uint32_t>(k), 0.03f);
            } else {
                if (k == 0 || k == 2) Kick(st.drums, t, 0.6f);
                Hat(st.drums, t + eighth, 0.16f, ds + 5 + static_cast<uint32_t>(k), 0.08f);
            }
        }
    }
}

void AddWrapped(Buffer& dst, const Buffer& src, size_t at, float gain) {
    const size_t n = dst.size();
    for (size_t i = 0; i < src.size(); i++) dst[(at + i) % n] += src[i] * gain;
}
}  // namespace

ClipRef MusicComposer::Compose(const MusicStyle& style) {
    const float bar = 240.0f / style.bpm;
    const size_t sectionFrames = static_cast<size_t>(Frames(bar * static_cast<float>(style.progression.size())));
    const size_t tail = static_cast<size_t>(Frames(1.0f));
    int sections = 1;
    for (int a : style.arrangement) sections = std::max(sections, a + 1);

    Buffer left(sectionFrames * style.arrangement.size(), 0.0f), right(left.size(), 0.0f);
    for (int sec = 0; sec < sections; sec++) {
        Stems st(sectionFrames + tail);
        RenderSection(style, st, style.seed * 977 + static_cast<uint32_t>(sec), sec % 2 == 1);
        LowPass(st.lead, 5000.0f);
        LowPass(st.stabs, 3500.0f);
        // Echoes on the stabs, different each side, widen the mix without a reverb's cost.
        Buffer stabsL = st.stabs, stabsR = st.stabs;
        Echo(stabsL, 60.0f / style.bpm * 0.75f, 0.3f, 0.35f);
        Echo(stabsR, 60.0f / style.bpm * 0.5f, 0.3f, 0.35f);
        Buffer leadEcho = st.lead;
        Echo(leadEcho, 60.0f / style.bpm * 0.75f, 0.35f, 0.3f);
        for (size_t p = 0; p < style.arrangement.size(); p++) {
            if (style.arrangement[p] != sec) continue;
            const size_t at = p * sectionFrames;
            Buffer l(st.bass.size()), r(st.bass.size());
            for (size_t i = 0; i < l.size(); i++) {
                const float centre = st.bass[i] * 0.9f + st.drums[i] * 0.8f;
                l[i] = centre + stabsL[i] * 0.8f + st.lead[i] * 0.7f + leadEcho[i] * 0.25f;
                r[i] = centre + stabsR[i] * 0.6f + st.lead[i] * 0.55f + leadEcho[i] * 0.4f;
            }
            AddWrapped(left, l, at, 1.0f);
            AddWrapped(right, r, at, 1.0f);
        }
    }
    const float peak = std::max(Peak(left), Peak(right));
    if (peak > 0) {
        Gain(left, 0.55f / peak);
        Gain(right, 0.55f / peak);
    }
    return MakeStereoClip(style.name, left, right);
}
