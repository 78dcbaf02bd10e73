/*
 * Each sound is a recipe that layers tones, bells and noise into a mono buffer, filters it and
 * adds reverb. Most recipes go through Sfx, which turns a body and a length into a lazy clip,
 * while the wind loop talks to LazyClip itself. Build gathers the recipes into packs, single clips
 * and composed music, and Shared keeps one such bank. Within a recipe the order matters: a filter
 * acts on what is already in the buffer, so later layers escape it.
 */
#include "game/audio/SoundBank.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/Synth.h"
#include "engine/core/Random.h"
#include "game/audio/MusicComposer.h"

using namespace Synth;

namespace {
// A struck chime: a sine with two quicker, quieter partials above it.
void Bell(Buffer& b, float t, float f, float amp, float decay) {
    // The upper partials die sooner, so the strike is bright and the tail is nearly a pure sine.
    // With f 1000 and decay 0.4 they sit at 1000, 2000 and 3010 Hz and last 0.4, 0.2 and 0.12 s.
    // The 3.01 keeps the top one slightly off the harmonic, as in struck metal.
    AddTone(b, t, decay, Tone{Wave::Sine, f, 0, amp, {0.002f, decay, 0.0f, 0.01f}});
    AddTone(b, t, decay * 0.5f, Tone{Wave::Sine, f * 2.0f, 0, amp * 0.35f, {0.002f, decay * 0.5f, 0.0f, 0.01f}});
    AddTone(b, t, decay * 0.3f, Tone{Wave::Sine, f * 3.01f, 0, amp * 0.12f, {0.001f, decay * 0.3f, 0.0f, 0.01f}});
}

// A soft brass-like note: a saw swelling in, with a slightly detuned twin for warmth. The caller
// low-passes the whole phrase once (BrassFilter), which is what makes it round instead of buzzy.
void Brass(Buffer& b, float t, float f, float seconds, float amp, float vibrato = 0.0f) {
    Tone saw{Wave::Saw, f, 0, amp, {0.025f, 0.15f, 0.7f, 0.08f}};
    saw.vibratoHz = 5.5f;
    saw.vibratoDepth = vibrato;
    AddTone(b, t, seconds, saw);
    // The same Tone is reused, so the twin keeps the envelope and vibrato. At 440 Hz it sounds at
    // 441.76 Hz, and the pair beats a little under twice a second.
    saw.freq = f * 1.004f;
    saw.amp = amp * 0.4f;
    AddTone(b, t, seconds, saw);
}

// Works on the whole buffer, so it is called once after the last Brass and before any Bell, whose
// high partials it would dull.
void BrassFilter(Buffer& b) { LowPass(b, 2200.0f, 2); }

// Noise in a buffer of its own, so a caller can filter it before MixInto without touching layers
// already in the clip.
Buffer Noise(float seconds, float amp, Adsr env, uint32_t seed) {
    Buffer b = Silence(seconds);
    AddNoise(b, 0, seconds, amp, env, seed);
    return b;
}

// A clip of `seconds`, made the first time it is needed: `body` writes into a silent buffer of
// exactly that length, then the end is faded and the peak set. The bank never renders up front.
ClipRef Sfx(const std::string& name, float seconds, float peak, std::function<void(Buffer&)> body) {
    // One frame count serves both the length announced to LazyClip and the buffer made later, so
    // the two cannot differ.
    const int frames = Frames(seconds);
    // The recipe runs long after Sfx has returned, so everything is captured by value. Bodies
    // passed in must do the same with v and other locals.
    return LazyClip(name, frames, [frames, peak, body = std::move(body)] {
        Buffer b(static_cast<size_t>(frames), 0.0f);
        body(b);
        // Fading before normalizing means the peak is measured on the samples that are kept; the
        // other way round, a loud tail could be faded after it had set the level.
        FadeOut(b, 0.01f);
        Normalize(b, peak);
        return b;
    });
}

// Semitones count from A4 at 0, as the note names beside the tables show: 3 is C5, 12 higher is C6
// at 15.
float Semi(float semis) { return NoteHz(semis); }

ClipRef Chomp(int v) {
    return Sfx("eat" + std::to_string(v), 0.28f, 0.55f, [v](Buffer& b) {
        // One factor shifts the filter and both tones together, so a variant sounds like a bigger
        // or smaller bite. For v 1 the low-pass drops from 2600 to 2340 Hz. Any v above 2 gets
        // 0.96.
        const float k = (v == 0 ? 1.0f : v == 1 ? 0.9f : v == 2 ? 1.12f : 0.96f);
        Buffer crunch = Noise(0.06f, 0.7f, {0.001f, 0.05f, 0.0f, 0.005f}, 101u + static_cast<uint32_t>(v));
        LowPass(crunch, 2600.0f * k, 2);
        MixInto(b, crunch, 0.0f);
        // The same burst again 75 ms later makes the bite a double crunch.
        MixInto(b, crunch, 0.075f, 0.6f);
        AddTone(b, 0.015f, 0.16f, Tone{Wave::Sine, 300.0f * k, 85.0f * k, 0.75f, {0.004f, 0.15f, 0.0f, 0.01f}});
        AddTone(b, 0.09f, 0.1f, Tone{Wave::Triangle, 220.0f * k, 110.0f * k, 0.25f, {0.004f, 0.09f, 0.0f, 0.01f}});
    });
}

ClipRef Coin(int v) {
    return Sfx("coin" + std::to_string(v), 0.5f, 0.45f, [v](Buffer& b) {
        // Four entries, so v must stay in 0..3, which Build's count of 4 respects. Both notes move
        // by the same shift and stay five semitones apart.
        const float shift[4] = {0, 2, -1, 3};
        Bell(b, 0.0f, Semi(14 + shift[v]), 0.35f, 0.08f);  // B5
        Bell(b, 0.055f, Semi(19 + shift[v]), 0.45f, 0.4f);  // E6
        AddTone(b, 0.055f, 0.05f, Tone{Wave::Triangle, Semi(19 + shift[v]), 0, 0.1f, {0.001f, 0.05f, 0.0f, 0.01f}});
        Reverb(b, 0.3f, 0.2f);
    });
}

ClipRef CashRegister(int v) {
    return Sfx("cash" + std::to_string(v), 1.1f, 0.5f, [v](Buffer& b) {
        Random rng(700 + static_cast<uint32_t>(v));
        for (int i = 0; i < 12; i++) {
            const float t = rng.Range(0.0f, 0.3f);
            Bell(b, t, rng.Range(1900.0f, 3400.0f), rng.Range(0.08f, 0.16f), 0.06f);
            // The step of 13 keeps the seeds apart across ticks and variants: v 0 to 2 use 900 to
            // 902 for the first tick and 913 to 915 for the second.
            Buffer tick = Noise(0.012f, 0.15f, {0.0005f, 0.01f, 0.0f, 0.001f}, 900u + static_cast<uint32_t>(i * 13 + v));
            HighPass(tick, 3000.0f);
            MixInto(b, tick, t);
        }
        // Each variant is a semitone higher. The two closing bells, a major third apart, start at
        // 0.32 s, after the last of the jingle has been struck (before 0.3 s).
        const float root = 22.0f + static_cast<float>(v);  // G6 and up
        Bell(b, 0.32f, Semi(root), 0.4f, 0.7f);
        Bell(b, 0.32f, Semi(root + 4), 0.3f, 0.6f);
        Reverb(b, 0.4f, 0.25f);
    });
}

ClipRef Swim(int v) {
    // The envelope below is given as shares of len, so longer variants keep the same swell: v 0
    // lasts 0.3 s and rises for 0.12 s, v 3 lasts 0.39 s and rises for 0.156 s.
    const float len = 0.3f + 0.03f * static_cast<float>(v);
    return Sfx("swim" + std::to_string(v), len, 0.3f, [v, len](Buffer& b) {
        // The noise is the whole sound here, so it goes straight into the clip and the filters run
        // over all of it.
        AddNoise(b, 0, len, 0.6f, {len * 0.4f, len * 0.55f, 0.0f, 0.02f}, 300u + static_cast<uint32_t>(v));
        LowPassSweep(b, 350.0f + 40.0f * static_cast<float>(v), 1500.0f, 2);
        HighPass(b, 180.0f);
    });
}

// `from` and `to` bound when a bubble starts, not when it ends, so the clip needs up to 0.06 s of
// room after `to`. WaterEnter's last bubble may start at 0.55 s and end by 0.61 s of 0.7 s.
void Bubbles(Buffer& b, Random& rng, int count, float from, float to, float amp) {
    for (int i = 0; i < count; i++) {
        const float f = rng.Range(450.0f, 900.0f);
        const float d = rng.Range(0.03f, 0.06f);
        AddTone(b, rng.Range(from, to), d, Tone{Wave::Sine, f, f * 2.2f, amp * rng.Range(0.5f, 1.0f), {0.003f, d, 0.0f, 0.005f}});
    }
}

ClipRef WaterEnter(int v) {
    return Sfx("waterEnter" + std::to_string(v), 0.7f, 0.55f, [v](Buffer& b) {
        Random rng(400 + static_cast<uint32_t>(v));
        Buffer splash = Noise(0.5f, 0.8f, {0.004f, 0.45f, 0.0f, 0.03f}, 410u + static_cast<uint32_t>(v));
        // Swept in its own buffer; done on the clip after mixing, the sweep would also colour the
        // plunge tone and the bubbles.
        LowPassSweep(splash, 3800.0f, 400.0f, 2);
        MixInto(b, splash, 0.0f);
        AddTone(b, 0.0f, 0.22f, Tone{Wave::Sine, 190.0f, 60.0f, 0.6f, {0.003f, 0.2f, 0.0f, 0.01f}});
        Bubbles(b, rng, 7, 0.12f, 0.55f, 0.18f);
        Reverb(b, 0.35f, 0.2f);
    });
}

ClipRef WaterExit(int v) {
    return Sfx("waterExit" + std::to_string(v), 0.6f, 0.45f, [v](Buffer& b) {
        Random rng(500 + static_cast<uint32_t>(v));
        Buffer whoosh = Noise(0.35f, 0.7f, {0.05f, 0.3f, 0.0f, 0.02f}, 510u + static_cast<uint32_t>(v));
        LowPassSweep(whoosh, 900.0f, 3800.0f, 2);
        HighPass(whoosh, 500.0f);
        MixInto(b, whoosh, 0.0f);
        // Droplets start by 0.45 s and last 0.05 s, so they are over before the clip's end at 0.6
        // s.
        for (int i = 0; i < 5; i++) {
            const float f = rng.Range(1100.0f, 2000.0f);
            AddTone(b, rng.Range(0.12f, 0.45f), 0.05f, Tone{Wave::Sine, f, f * 0.7f, rng.Range(0.08f, 0.16f), {0.002f, 0.045f, 0.0f, 0.005f}});
        }
    });
}

ClipRef Thud(int v) {
    return Sfx("hit" + std::to_string(v), 0.32f, 0.6f, [v](Buffer& b) {
        // Centred on v 1: v 0 gives 0.92 and v 3 gives 1.16, which puts the first tone's 150 Hz at
        // 138 and 174 Hz.
        const float k = 1.0f + 0.08f * static_cast<float>(v - 1);
        AddTone(b, 0, 0.28f, Tone{Wave::Sine, 150.0f * k, 45.0f * k, 0.9f, {0.002f, 0.26f, 0.0f, 0.01f}});
        AddTone(b, 0, 0.16f, Tone{Wave::Triangle, 95.0f * k, 50.0f * k, 0.35f, {0.002f, 0.15f, 0.0f, 0.01f}});
        Buffer click = Noise(0.03f, 0.5f, {0.0005f, 0.028f, 0.0f, 0.002f}, 600u + static_cast<uint32_t>(v));
        LowPass(click, 1400.0f, 2);
        MixInto(b, click, 0.0f);
    });
}

ClipRef ChestOpen() {
    return Sfx("chestOpen", 1.5f, 0.55f, [](Buffer& b) {
        // The creak gets its own buffer so that its low-pass does not reach the bells. The 23 Hz
        // vibrato is too fast to be heard as a waver and roughens the saw instead.
        Buffer creak = Silence(0.3f);
        Tone saw{Wave::Saw, 105.0f, 140.0f, 0.25f, {0.05f, 0.2f, 0.5f, 0.05f}};
        saw.vibratoHz = 23.0f;
        saw.vibratoDepth = 0.8f;
        AddTone(creak, 0, 0.3f, saw);
        LowPass(creak, 1300.0f, 2);
        MixInto(b, creak, 0.0f);
        // The lid's thump lands just as the creak ends at 0.3 s, and the bells follow from 0.36 s.
        // The last bell starts at 0.64 s, which leaves the rest of the 1.5 s for it and the
        // reverb.
        AddTone(b, 0.3f, 0.12f, Tone{Wave::Sine, 130.0f, 60.0f, 0.6f, {0.002f, 0.11f, 0.0f, 0.01f}});
        const float notes[5] = {15, 19, 22, 27, 31};  // C6 E6 G6 C7 E7
        for (int i = 0; i < 5; i++) Bell(b, 0.36f + 0.07f * static_cast<float>(i), Semi(notes[i]), 0.3f, 0.6f);
        Reverb(b, 0.6f, 0.35f);
    });
}

ClipRef LevelUp() {
    return Sfx("levelUp", 1.8f, 0.6f, [](Buffer& b) {
        const float run[4] = {-2, 3, 7, 10};  // G4 C5 E5 G5
        // Notes start 0.11 s apart but last 0.13 s, so they run into one another. The fourth
        // starts at 0.33 s and ends at 0.46 s, where the chord comes in.
        for (int i = 0; i < 4; i++) Brass(b, 0.11f * static_cast<float>(i), Semi(run[i]), 0.13f, 0.35f);
        for (float n : {3.0f, 7.0f, 10.0f, 15.0f}) Brass(b, 0.46f, Semi(n), 0.9f, 0.22f, 0.15f);
        BrassFilter(b);
        for (int i = 0; i < 4; i++) Bell(b, 0.46f + 0.06f * static_cast<float>(i), Semi(27.0f + run[i]), 0.12f, 0.5f);
        Reverb(b, 0.6f, 0.35f);
    });
}

ClipRef UpgradeMelody() {
    return Sfx("upgradeMelody", 0.9f, 0.5f, [](Buffer& b) {
        const float notes[4] = {7, 10, 15, 19};  // E5 G5 C6 E6
        // The last note is louder and rings longer. It starts at 0.255 s and is done by about 0.81
        // s, inside the 0.9 s clip.
        for (int i = 0; i < 4; i++) Bell(b, 0.085f * static_cast<float>(i), Semi(notes[i]), i == 3 ? 0.4f : 0.3f, i == 3 ? 0.55f : 0.25f);
        Reverb(b, 0.45f, 0.25f);
    });
}

ClipRef UpgradeTap() {
    return Sfx("upgradeTap", 0.09f, 0.4f, [](Buffer& b) {
        AddTone(b, 0, 0.07f, Tone{Wave::Sine, 620.0f, 980.0f, 0.7f, {0.002f, 0.065f, 0.0f, 0.005f}});
        Buffer tick = Noise(0.008f, 0.2f, {0.0005f, 0.007f, 0.0f, 0.001f}, 77);
        HighPass(tick, 4000.0f);
        MixInto(b, tick, 0.0f);
    });
}

ClipRef Explosion() {
    return Sfx("explosion", 1.5f, 0.7f, [](Buffer& b) {
        AddNoise(b, 0, 1.5f, 0.9f, {0.004f, 1.3f, 0.0f, 0.1f}, 1234);
        // Only the rumble may be in the buffer at this point: the filter closes to 120 Hz, so
        // crackle mixed in earlier would be swallowed.
        LowPassSweep(b, 2800.0f, 120.0f, 2);
        Buffer crackle = Noise(0.25f, 0.25f, {0.002f, 0.2f, 0.0f, 0.02f}, 4321);
        // The two filters leave a band of roughly 1200 to 3500 Hz, well above the rumble, so the
        // debris stays audible.
        HighPass(crackle, 1200.0f);
        LowPass(crackle, 3500.0f);
        MixInto(b, crackle, 0.08f);
        AddTone(b, 0, 0.6f, Tone{Wave::Sine, 95.0f, 32.0f, 1.0f, {0.003f, 0.55f, 0.0f, 0.03f}});
        Reverb(b, 0.7f, 0.3f);
    });
}

ClipRef SharknadoActivation() {
    return Sfx("sharknadoActivation", 1.3f, 0.55f, [](Buffer& b) {
        AddNoise(b, 0, 1.3f, 0.7f, {0.7f, 0.5f, 0.0f, 0.1f}, 2222);
        // Sweeps the wind alone; the rising tone and the bells are added afterwards and keep their
        // full brightness.
        LowPassSweep(b, 200.0f, 4500.0f, 2);
        Tone rise{Wave::Triangle, 180.0f, 720.0f, 0.25f, {0.6f, 0.6f, 0.0f, 0.1f}};
        rise.vibratoHz = 7.0f;
        rise.vibratoDepth = 0.5f;
        AddTone(b, 0, 1.2f, rise);
        // The bells come in once the wind has passed its 0.7 s rise, and their 0.45 s takes them
        // to the clip's end at 1.3 s.
        for (float n : {15.0f, 19.0f, 22.0f}) Bell(b, 0.85f, Semi(n), 0.25f, 0.45f);
        Reverb(b, 0.5f, 0.3f);
    });
}

ClipRef SharknadoLoop() {
    // A wind loop: the last half second is faded over the first so the loop point cannot be heard.
    constexpr float kLength = 3.0f, kOverlap = 0.5f;
    // Bypasses Sfx because its closing FadeOut would leave a dip at every turn of the loop.
    return LazyClip("sharknadoLoop", Frames(kLength), [] {
        // Half a second longer than the clip, to have material for the crossfade. Full sustain and
        // no release keep the level even from end to end.
        Buffer b = Noise(kLength + kOverlap, 0.8f, {0.001f, 0.001f, 1.0f, 0.0f}, 3333);
        LowPass(b, 750.0f, 2);
        HighPass(b, 120.0f);
        Tone howl{Wave::Triangle, 260.0f, 0, 0.05f, {0.001f, 0.001f, 1.0f, 0.0f}};
        // One wobble takes 1.5 s, so exactly two fit in the 3 s loop and the pitch is back where
        // it began at the seam.
        howl.vibratoHz = 1.0f / 1.5f;
        howl.vibratoDepth = 3.0f;
        AddTone(b, 0, kLength + kOverlap, howl);
        const size_t n = static_cast<size_t>(Frames(kLength)), o = static_cast<size_t>(Frames(kOverlap));
        // At i 0 the weight k is 0 and the sample is b[n], the one that followed b[n - 1], the
        // last sample kept, so the wrap continues the wave. By the end of the overlap k is nearly
        // 1 and the original samples take over.
        for (size_t i = 0; i < o; i++) {
            const float k = static_cast<float>(i) / static_cast<float>(o);
            b[i] = b[i] * k + b[n + i] * (1.0f - k);
        }
        // Only after the crossfade has read the tail; the size now equals the length given to
        // LazyClip.
        b.resize(n);
        // A slow swell, one whole cycle a loop, so it breathes without a seam.
        for (size_t i = 0; i < n; i++) b[i] *= 0.75f + 0.25f * std::sin(6.2831853f * static_cast<float>(i) / static_cast<float>(n));
        // Last, because the crossfade and the swell, which scales by 0.5 to 1.0, both change the
        // peak.
        Normalize(b, 0.35f);
        return b;
    });
}

ClipRef BossWin() {
    return Sfx("bossWin", 2.0f, 0.6f, [](Buffer& b) {
        // Notes of 0.09 s on a 0.1 s grid leave a small gap, without which three equal pitches
        // would blur into one.
        for (int i = 0; i < 3; i++) Brass(b, 0.1f * static_cast<float>(i), Semi(3), 0.09f, 0.35f);  // C5 triplet
        Brass(b, 0.3f, Semi(7), 0.2f, 0.35f);
        Brass(b, 0.5f, Semi(10), 0.2f, 0.35f);
        for (float n : {3.0f, 7.0f, 10.0f, 15.0f}) Brass(b, 0.7f, Semi(n), 1.0f, 0.22f, 0.2f);
        // Brass only so far; the bells are added after this so they stay bright.
        BrassFilter(b);
        for (int i = 0; i < 6; i++) Bell(b, 0.7f + 0.05f * static_cast<float>(i), Semi(27.0f + static_cast<float>((i % 3) * 4)), 0.1f, 0.5f);
        Reverb(b, 0.7f, 0.35f);
    });
}

ClipRef BossLose() {
    return Sfx("bossLose", 2.0f, 0.5f, [](Buffer& b) {
        const float fall[4] = {-2, -3, -4, -5};  // G4 down to E4, a gentle "aw"
        // The first three notes are short and plain; the fourth is held with vibrato from 0.96 to
        // 1.86 s, inside the 2 s clip.
        for (int i = 0; i < 4; i++) {
            const float len = i == 3 ? 0.9f : 0.3f;
            Brass(b, 0.32f * static_cast<float>(i), Semi(fall[i]), len, 0.35f, i == 3 ? 0.35f : 0.0f);
        }
        BrassFilter(b);
        Reverb(b, 0.5f, 0.3f);
    });
}

// Calls the maker with 0 to count - 1, so count must not exceed the variants it supports. Taking a
// plain function pointer, it accepts makers with the single int parameter.
SoundPack Pack(ClipRef (*make)(int), int count) {
    SoundPack pack;
    for (int i = 0; i < count; i++) pack.sounds.push_back(make(i));
    return pack;
}
}  // namespace

SoundBank SoundBank::Build() {
    SoundBank bank;
    bank.sharkEatSoundPack = Pack(Chomp, 4);
    bank.coinsSoundPack = Pack(Coin, 4);
    bank.cashRegisterSoundPack = Pack(CashRegister, 3);
    bank.sharkSwimSoundPack = Pack(Swim, 4);
    bank.waterEnterSound = Pack(WaterEnter, 3);
    bank.waterExitSound = Pack(WaterExit, 3);
    bank.collisionHitSounds = Pack(Thud, 4);
    bank.pirateChestOpenSound = ChestOpen();
    bank.levelUpSound = LevelUp();
    bank.upgradeSoundMelody = UpgradeMelody();
    bank.upgradeSoundTap = UpgradeTap();
    bank.explosionSound = Explosion();
    bank.sharknadoActivation = SharknadoActivation();
    bank.sharknadoLoop = SharknadoLoop();
    bank.bossWinSound = BossWin();
    bank.bossLoseSound = BossLose();

    using W = Synth::Wave;
    // Three sunny tracks in different keys and tempos, and a driving minor one for bosses.
    bank.musics.push_back(MusicComposer::Compose(
        {"Sunny Reef", 3.0f, false, 112.0f, {0, 4, 5, 3}, {0, 1, 0, 1}, 11, W::Triangle, W::Triangle, 0.0f, true}));
    bank.musics.push_back(MusicComposer::Compose(
        {"Lazy Lagoon", -4.0f, false, 100.0f, {0, 5, 3, 4}, {0, 1, 0}, 23, W::Sine, W::Sine, 0.25f, false}));
    bank.musics.push_back(MusicComposer::Compose(
        {"Island Hop", -2.0f, false, 128.0f, {0, 3, 1, 4}, {0, 1, 0, 1}, 37, W::Square, W::Triangle, 0.0f, true}));
    // Held outside musics, so code that shuffles that list does not draw the boss track.
    bank.bossFightMusic = MusicComposer::Compose(
        {"Boss Battle", 0.0f, true, 140.0f, {0, 5, 2, 6}, {0, 1, 0, 1}, 53, W::Saw, W::Square, 0.1f, true});
    return bank;
}

std::shared_ptr<const SoundBank> SoundBank::Shared() {
    // A function-local static is built once, on the first call, even when several threads arrive
    // together. Callers share ownership, so their clips outlive any scene.
    static const std::shared_ptr<const SoundBank> bank = std::make_shared<const SoundBank>(Build());
    return bank;
}

// The list is kept by hand: a clip or pack added to the bank must be added here too, or Prepare
// will pass it over and its first play will pay for the synthesis.
std::vector<ClipRef> SoundBank::AllClips() const {
    std::vector<ClipRef> all = {upgradeSoundTap, pirateChestOpenSound, upgradeSoundMelody, levelUpSound, sharknadoActivation,
                                sharknadoLoop,   bossWinSound,         bossLoseSound,      explosionSound, bossFightMusic};
    for (const SoundPack* pack : {&collisionHitSounds, &cashRegisterSoundPack, &waterEnterSound, &waterExitSound,
                                  &coinsSoundPack, &sharkEatSoundPack, &sharkSwimSoundPack})
        all.insert(all.end(), pack->sounds.begin(), pack->sounds.end());
    all.insert(all.end(), musics.begin(), musics.end());
    // Prepare dereferences each entry, so unset clips of a partly filled bank are removed here.
    std::erase(all, nullptr);
    return all;
}

void SoundBank::Prepare() const {
    for (const ClipRef& clip : AllClips()) clip->Prepare();
}
