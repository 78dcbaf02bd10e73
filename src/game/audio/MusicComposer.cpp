#include "game/audio/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

using namespace Synth;

namespace {
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Stems {
    Buffer bass, stabs, drums;
    explicit Stems(size_t n) : bass(n, 0.0f), stabs(n, 0.0f), drums(n, 0.0f) {}
};

// Semitones from A4 of a scale degree (may run past the octave either way).
float DegreeToSemis(const MusicStyle& s, int degree) {
    const int* scale = s.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int d = degree - octave * 7;
    return s.tonic + static_cast<float>(octave * 12 + scale[d]);
}

// Drum hits are rendered once per track and dropped in wherever they fall.
struct Kit {
    Buffer kick, snare, hat, shaker;
    Kit() {
        kick = Silence(0.22f);
        AddTone(kick, 0, 0.22f, Tone{Wave::Sine, 160.0f, 42.0f, 1.0f, {0.001f, 0.2f, 0.0f, 0.01f}});
        snare = Silence(0.16f);
        AddNoise(snare, 0, 0.16f, 1.0f, {0.001f, 0.14f, 0.0f, 0.01f}, 4242);
        HighPass(snare, 900.0f);
        LowPass(snare, 6000.0f);
        AddTone(snare, 0, 0.1f, Tone{Wave::Triangle, 200.0f, 150.0f, 0.5f, {0.001f, 0.09f, 0.0f, 0.01f}});
        hat = Silence(0.04f);
        AddNoise(hat, 0, 0.04f, 1.0f, {0.001f, 0.036f, 0.0f, 0.005f}, 777);
        HighPass(hat, 7000.0f, 2);
        shaker = Silence(0.08f);
        AddNoise(shaker, 0, 0.08f, 1.0f, {0.02f, 0.06f, 0.0f, 0.005f}, 999);
        HighPass(shaker, 5000.0f, 2);
    }
};

void Hit(Buffer& b, const Buffer& hit, float t, float amp) {
    const size_t at = static_cast<size_t>(Frames(t));
    for (size_t i = 0; i < hit.size() && at + i < b.size(); i++) b[at + i] += hit[i] * amp;
}

// One pass of the progression, `bars` long, with the melody drawn from `seed`.
// The backing (bass, stabs, drums) is the same every pass; only the melody changes between sections.
void RenderSection(const MusicStyle& s, const Kit& kit, Stems* backing, Buffer* melody, uint32_t seed, bool highMelody) {
    const float beat = 60.0f / s.bpm;
    const float eighth = beat / 2;
    const float bar = beat * 4;
    Random rng(seed);
    int prev = 4 + (highMelody ? 3 : 0);  // the second section sings a little higher
    for (size_t b = 0; b < s.progression.size(); b++) {
        const int root = s.progression[b];
        const float t0 = bar * static_cast<float>(b);
        // Bass: root on the beat, a fifth or octave bounce on the off-beats.
        for (int e = 0; e < 8 && backing; e++) {
            const int deg = root + ((e % 4 == 3) ? 4 : (e % 2 == 1 ? 7 : 0)) - 14;
            const float f = NoteHz(DegreeToSemis(s, deg));
            const float len = eighth * 0.9f;
            AddTone(backing->bass, t0 + eighth * e, len, Tone{Wave::Triangle, f, 0, e % 2 ? 0.45f : 0.65f, {0.004f, 0.12f, 0.5f, 0.03f}});
        }
        // Chord stabs on the off-beats.
        for (int k = 0; k < 4 && backing; k++) {
            for (int voice = 0; voice < 3; voice++) {
                const float f = NoteHz(DegreeToSemis(s, root + voice * 2 - 7));
                AddTone(backing->stabs, t0 + beat * k + eighth, eighth * 0.8f, Tone{s.stabs, f, 0, 0.14f, {0.003f, 0.1f, 0.3f, 0.03f}});
            }
        }
        // Melody: chord tones on strong eighths, steps between them, a rest now and then.
        static const uint8_t rhythms[4][8] = {{1, 0, 1, 0, 1, 1, 0, 1}, {1, 1, 0, 1, 1, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 0, 0}};
        const int r = b + 1 == s.progression.size() ? 3 : rng.Range(0, 3);
        for (int e = 0; e < 8 && melody; e++) {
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
            AddTone(*melody, t0 + eighth * e, dur, lead);
            // A soft bell partial gives the lead a glassy, friendly top.
            AddTone(*melody, t0 + eighth * e, std::min(dur, 0.25f), Tone{Wave::Sine, f * 2.0f, 0, 0.08f, {0.002f, 0.2f, 0.0f, 0.02f}});
        }
        // Drums.
        for (int k = 0; k < 4 && backing; k++) {
            const float t = t0 + beat * k;
            const float swing = 0.9f + 0.2f * rng.Value();  // a little life in the hats
            if (s.busyDrums) {
                if (k % 2 == 0) Hit(backing->drums, kit.kick, t, 0.8f);
                if (k == 3) Hit(backing->drums, kit.kick, t + eighth, 0.5f);
                if (k % 2 == 1) Hit(backing->drums, kit.snare, t, 0.45f);
                Hit(backing->drums, kit.hat, t + eighth, 0.22f * swing);
                Hit(backing->drums, kit.hat, t, 0.12f * swing);
            } else {
                if (k == 0 || k == 2) Hit(backing->drums, kit.kick, t, 0.6f);
                Hit(backing->drums, kit.shaker, t + eighth, 0.16f * swing);
            }
        }
    }
}

}  // namespace

namespace {
size_t SectionFrames(const MusicStyle& style) {
    const float bar = 240.0f / style.bpm;
    return static_cast<size_t>(Frames(bar * static_cast<float>(style.progression.size())));
}
}  // namespace

int MusicComposer::TrackFrames(const MusicStyle& style) {
    return static_cast<int>(SectionFrames(style) * style.arrangement.size());
}

Buffer MusicComposer::Render(const MusicStyle& style) {
    const size_t sectionFrames = SectionFrames(style);
    const size_t tail = static_cast<size_t>(Frames(1.0f));
    int sections = 1;
    for (int a : style.arrangement) sections = std::max(sections, a + 1);

    const Kit kit;
    Stems backing(sectionFrames + tail);
    RenderSection(style, kit, &backing, nullptr, style.seed * 977, false);
    LowPass(backing.stabs, 3500.0f);
    Echo(backing.stabs, 60.0f / style.bpm * 0.75f, 0.3f, 0.35f);
    std::vector<Buffer> mixes(static_cast<size_t>(sections));
    float peak = 0;
    for (int sec = 0; sec < sections; sec++) {
        Buffer& mix = mixes[static_cast<size_t>(sec)];
        mix.assign(sectionFrames + tail, 0.0f);
        RenderSection(style, kit, nullptr, &mix, style.seed * 977 + static_cast<uint32_t>(sec), sec % 2 == 1);
        LowPass(mix, 5000.0f);
        Echo(mix, 60.0f / style.bpm * 0.75f, 0.3f, 0.25f);
        for (size_t i = 0; i < mix.size(); i++) {
            mix[i] = backing.bass[i] * 0.9f + backing.drums[i] * 0.8f + backing.stabs[i] * 0.7f + mix[i] * 0.65f;
            peak = std::max(peak, std::fabs(mix[i]));
        }
    }
    // Mono: phones play music through one speaker, and it halves the memory of every track.
    const size_t frames = sectionFrames * style.arrangement.size();
    Buffer track(frames, 0.0f);
    const float gain = peak > 0 ? 0.5f / peak : 0.0f;
    for (size_t p = 0; p < style.arrangement.size(); p++) {
        const Buffer& mix = mixes[static_cast<size_t>(style.arrangement[p])];
        // The tail of the last section wraps onto the start, so the track loops seamlessly.
        size_t at = p * sectionFrames;
        for (size_t i = 0; i < mix.size(); i++, at++) {
            if (at == frames) at = 0;
            track[at] += mix[i] * gain;
        }
    }
    return track;
}

ClipRef MusicComposer::Compose(const MusicStyle& style) {
    return LazyClip(style.name, TrackFrames(style), [style] { return Render(style); });
}
