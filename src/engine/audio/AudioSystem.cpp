/*
 * Turns the voices started by sources into stereo sound. Mix renders the voices source by source
 * into group buffers, adds the fading tails of stopped ones, then folds the groups up the mixer
 * tree into the output and bends loud samples into range. Advance takes the same steps through
 * time without touching samples, which works because both move positions through Move and take a
 * voice's gain, speed and looping from ParamsOf. A voice points to its source without owning it,
 * so a source has to be detached before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

AudioSystem::~AudioSystem() {
    // A source can outlive the system, and its destructor calls back through this pointer unless
    // it is cleared here.
    for (AudioSource* s : sources) s->system = nullptr;
}

void AudioSystem::Attach(AudioSource* source) {
    if (source->system == this) return;
    sources.push_back(source);
    source->system = this;
}

namespace {
// Six milliseconds of frames; a rate of 48000, for example, would give 288.
constexpr int kTailFrames = kAudioSampleRate * 6 / 1000;
constexpr float kFractionScale = 1.0f / 4294967296.0f;
}  // namespace

// Freezes gain, step, looping and group at the moment of the stop. The tail keeps the clip but not
// the source, so it can finish fading after the source is gone.
void AudioSystem::ToTail(const Voice& v) {
    const int group = v.source->outputGroup.empty() ? -1 : mixer.FindGroup(v.source->outputGroup);
    const Params p = ParamsOf(v);
    tails.push_back(Tail{v.clip, v.position, p.gain, p.step, p.loop, group, kTailFrames});
}

void AudioSystem::Detach(AudioSource* source) {
    // Must come before the source is forgotten: ToTail still reads its volume, pitch and group.
    StopVoices(source, false);
    std::erase(sources, source);
    source->system = nullptr;
}

void AudioSystem::StartVoice(AudioSource* source, const ClipRef& clip, float volumeScale, bool oneShot) {
    // Later code counts on this check: Move takes a remainder by the clip's length, and Render
    // handles one or two channels only.
    if (clip->frames() <= 0 || (clip->channels != 1 && clip->channels != 2)) {
        Log::Warning("audio: clip '%s' is empty or has %d channels; not played", clip->name.c_str(), clip->channels);
        return;
    }
    if (std::isnan(volumeScale) || volumeScale < 0) {
        Log::Warning("audio: bad volume scale for '%s'; using 1", clip->name.c_str());
        volumeScale = 1.0f;
    }
    voices.push_back(Voice{source, clip, 0, volumeScale, oneShot});
}

void AudioSystem::StopVoices(AudioSource* source, bool mainOnly) {
    std::erase_if(voices, [&](const Voice& v) {
        const bool stop = v.source == source && (!mainOnly || !v.oneShot);
        if (stop) ToTail(v);
        return stop;
    });
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource* source) const {
    for (auto& v : voices)
        if (v.source == source && !v.oneShot) return &v;
    return nullptr;
}

bool AudioSystem::HasVoice(const AudioSource* source) const {
    return std::any_of(voices.begin(), voices.end(), [source](const Voice& v) { return v.source == source; });
}

void AudioSystem::Update(float realSeconds) { mixer.Update(realSeconds); }

AudioLevel AudioSystem::GroupLevel(const std::string& group) const {
    // Levels are sized by the last Mix, so a group added since then has no entry yet and reads as
    // silence.
    const int g = mixer.FindGroup(group);
    return g >= 0 && g < static_cast<int>(groupLevels.size()) ? groupLevels[static_cast<size_t>(g)] : AudioLevel{};
}

// Read afresh for each block, so changes to a playing source's volume, pitch or loop take effect
// at the next Mix or Advance. A pitch of 1.5 becomes a step of 6442450944, one and a half times
// 2^32. One-shots ignore the source's loop flag.
AudioSystem::Params AudioSystem::ParamsOf(const Voice& voice) const {
    const AudioSource& src = *voice.source;
    float pitch = src.pitch;
    if (std::isnan(pitch) || pitch <= 0.0f) pitch = 1.0f;
    float gain = src.volume * voice.volumeScale;
    if (std::isnan(gain) || gain < 0) gain = 0;
    // Exact: a float pitch of 0.05 or more times 2^32 is a whole number.
    const double step = static_cast<double>(std::clamp(pitch, 0.05f, 8.0f)) * 4294967296.0;
    return Params{gain, static_cast<Position>(step), !voice.oneShot && src.loop};
}

AudioSystem::Motion AudioSystem::Move(Position& position, const Params& params, int clipFrames, int frames) {
    if (frames <= 0) return Motion{0, false};
    const Position end = static_cast<Position>(clipFrames) << kFractionBits;
    if (params.loop) {
        // In slices, so the product stays far inside 64 bits whatever the block size.
        for (int left = frames; left > 0;) {
            // The largest step is 8 * 2^32 = 2^35, so a slice adds at most 2^59 to a position
            // below 2^63 and cannot overflow.
            const int n = std::min(left, 1 << 24);
            position = (position + params.step * static_cast<Position>(n)) % end;
            left -= n;
        }
        return Motion{frames, false};
    }
    if (position >= end) return Motion{0, true};
    // The voice sounds on every frame whose position is still inside the clip.
    const Position inside = (end - position + params.step - 1) / params.step;
    // The division rounds up. A 10-frame clip at speed 1.5 from 0 sounds at 0, 1.5 and so on to 9,
    // which is 7 frames. Asked for 6, the voice goes on from position 9; asked for 7 or more, it
    // sounds 7 and ends in this same block.
    if (inside > static_cast<Position>(frames)) {
        position += params.step * static_cast<Position>(frames);
        return Motion{frames, false};
    }
    position += params.step * inside;
    return Motion{static_cast<int>(inside), true};
}

namespace {
// Adds frames [i, end) of a stretch where the next sample is always inside the clip, so the loop
// carries no end or wrap checks; the arithmetic is the same as the careful path's.
template <int Channels, bool Fading>
int RenderRun(const float* s, uint64_t& pos, uint64_t step, uint64_t lastStart, float gain, int fadeLeft, float* out,
              int i, int end) {
    // Stopping at lastStart keeps a + 1 within the clip, so the blend can read the next frame
    // unchecked.
    for (; i < end && pos < lastStart; i++) {
        const size_t a = static_cast<size_t>(pos >> 32);
        const float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFractionScale;
        // fadeLeft counts down across blocks, so a tail cut in two by a block border goes on at
        // the level it had reached.
        const float g = Fading ? gain * static_cast<float>(fadeLeft - i) / kTailFrames : gain;
        if (Channels == 1) {
            const float v = s[a] + (s[a + 1] - s[a]) * t;
            out[2 * i] += v * g;
            out[2 * i + 1] += v * g;
        } else {
            out[2 * i] += (s[2 * a] + (s[2 * a + 2] - s[2 * a]) * t) * g;
            out[2 * i + 1] += (s[2 * a + 1] + (s[2 * a + 3] - s[2 * a + 1]) * t) * g;
        }
        pos += step;
    }
    return i;
}
}  // namespace

// pos is a copy: the caller has already moved the real position with Move and passes the old one
// here. A negative fadeLeft means no fade.
void AudioSystem::Render(const AudioClip& clip, Position pos, const Params& params, float* out, int frames,
                         int fadeLeft) {
    const int clipFrames = clip.frames();
    const int ch = clip.channels;
    const float* s = clip.Samples().data();
    const bool looping = params.loop;
    const bool fading = fadeLeft >= 0;
    // Beyond fadeLeft the fade factor would turn negative and bring the sound back inverted.
    if (fading) frames = std::min(frames, fadeLeft);
    const Position end = static_cast<Position>(clipFrames) << kFractionBits;
    // For a one-frame clip this is 0, so RenderRun takes nothing and the code below handles each
    // sample.
    const Position lastStart = static_cast<Position>(clipFrames - 1) << kFractionBits;
    for (int i = 0; i < frames;) {
        // Most samples sit well inside the clip: take them in one tight run.
        if (ch == 1)
            i = fading ? RenderRun<1, true>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames)
                       : RenderRun<1, false>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames);
        else
            i = fading ? RenderRun<2, true>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames)
                       : RenderRun<2, false>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames);
        if (i >= frames) break;
        if (pos >= end) {
            // Move counts only the frames inside the clip, so only a loop gets here.
            if (!looping) break;
            // A remainder rather than one subtraction, because a step of up to 8 frames can pass a
            // very short loop several times.
            pos %= end;
            continue;
        }
        // The clip's last frame: the sample after it is the first when looping, silence otherwise.
        const size_t a = static_cast<size_t>(pos >> kFractionBits);
        const float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFractionScale;
        float l, r;
        if (ch == 1) {
            const float sb = looping ? s[0] : 0.0f;
            l = r = s[a] + (sb - s[a]) * t;
        } else {
            const float lb = looping ? s[0] : 0.0f, rb = looping ? s[1] : 0.0f;
            l = s[2 * a] + (lb - s[2 * a]) * t;
            r = s[2 * a + 1] + (rb - s[2 * a + 1]) * t;
        }
        const float g = fading ? params.gain * static_cast<float>(fadeLeft - i) / kTailFrames : params.gain;
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        pos += params.step;
        i++;
    }
}

float* AudioSystem::GroupBuffer(int group) {
    // An index of -1, which is also what FindGroup gives for an unknown name, leads to the direct
    // buffer, so a source with a misspelt group is still heard.
    return group >= 0 && group < static_cast<int>(groupBuffers.size()) ? groupBuffers[static_cast<size_t>(group)].data()
                                                                        : directBuffer.data();
}

static AudioLevel Measure(const float* buffer, size_t count, bool withRms = true) {
    // Four lanes, so neither the peak nor the sum is one long chain of dependent steps.
    float peak[4] = {0, 0, 0, 0};
    double sum[4] = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (int k = 0; k < 4; k++) {
            peak[k] = std::max(peak[k], std::fabs(buffer[i + k]));
            if (withRms) sum[k] += static_cast<double>(buffer[i + k]) * buffer[i + k];
        }
    for (; i < count; i++) {
        peak[0] = std::max(peak[0], std::fabs(buffer[i]));
        if (withRms) sum[0] += static_cast<double>(buffer[i]) * buffer[i];
    }
    AudioLevel level;
    level.peak = std::max(std::max(peak[0], peak[1]), std::max(peak[2], peak[3]));
    const double total = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    level.rms = count ? static_cast<float>(std::sqrt(total / static_cast<double>(count))) : 0.0f;
    return level;
}

void AudioSystem::ClearMeters() {
    // Repeated Advance calls stop here, until a Mix writes levels again.
    if (metersClear) return;
    for (AudioSource* s : sources) s->lastPeak = 0.0f;
    std::fill(groupLevels.begin(), groupLevels.end(), AudioLevel{});
    output = AudioLevel{};
    metersClear = true;
}

void AudioSystem::Advance(int frames) {
    if (frames <= 0) return;
    ClearMeters();
    std::erase_if(voices, [&](Voice& v) { return Move(v.position, ParamsOf(v), v.clip->frames(), frames).ended; });
    std::erase_if(tails, [&](Tail& t) {
        const int n = std::min(frames, t.left);
        t.left -= n;
        return Move(t.position, Params{t.gain, t.step, t.loop}, t.clip->frames(), n).ended || t.left <= 0;
    });
}

void AudioSystem::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    const size_t n = static_cast<size_t>(frames) * 2;
    const int groupCount = mixer.GroupCount();
    groupBuffers.resize(static_cast<size_t>(groupCount));
    for (auto& b : groupBuffers) b.assign(n, 0.0f);
    directBuffer.assign(n, 0.0f);
    groupLevels.assign(static_cast<size_t>(groupCount), AudioLevel{});
    metersClear = false;

    // Each source is rendered on its own first, so its meter reads what its voices add up to.
    sourceBuffer.resize(n);
    for (AudioSource* s : sources) {
        s->lastPeak = 0.0f;
        bool any = false;
        for (size_t i = 0; i < voices.size();) {
            Voice& v = voices[i];
            if (v.source != s) {
                i++;
                continue;
            }
            if (!any) std::fill(sourceBuffer.begin(), sourceBuffer.end(), 0.0f);
            any = true;
            const Params p = ParamsOf(v);
            const Position from = v.position;
            // Moves v on first, then renders from the saved position for as many frames as Move
            // says sound.
            const Motion m = Move(v.position, p, v.clip->frames(), frames);
            Render(*v.clip, from, p, sourceBuffer.data(), m.sounding);
            if (m.ended)
                voices.erase(voices.begin() + static_cast<long>(i));
            else
                i++;
        }
        if (!any) continue;
        float* target = GroupBuffer(s->outputGroup.empty() ? -1 : mixer.FindGroup(s->outputGroup));
        for (size_t i = 0; i < n; i++) target[i] += sourceBuffer[i];
        s->lastPeak = Measure(sourceBuffer.data(), n, false).peak;
    }

    // Tails join the group buffers after the sources were measured, so they count in group levels
    // but not in lastPeak.
    for (Tail& t : tails) {
        const Params p{t.gain, t.step, t.loop};
        const Position from = t.position;
        const int span = std::min(frames, t.left);
        const Motion m = Move(t.position, p, t.clip->frames(), span);
        Render(*t.clip, from, p, GroupBuffer(t.group), m.sounding, t.left);
        t.left = m.ended ? 0 : t.left - span;
    }
    std::erase_if(tails, [](const Tail& t) { return t.left <= 0; });

    // Children come after their parents, so folding from the back reaches every parent complete.
    std::memcpy(out, directBuffer.data(), n * sizeof(float));
    for (int g = groupCount - 1; g >= 0; g--) {
        auto& buffer = groupBuffers[static_cast<size_t>(g)];
        const float gain = AudioMixer::DbToGain(mixer.GroupVolumeDb(g));
        for (float& x : buffer) x *= gain;
        const int parent = mixer.GroupParent(g);
        AudioLevel level = Measure(buffer.data(), n);
        // The buffer has only the group's own gain so far. A peak of 0.5 under a parent with gain
        // 0.5 is therefore reported as 0.25, the level that reaches the output.
        const float above = parent >= 0 ? mixer.EffectiveGain(parent) : 1.0f;
        groupLevels[static_cast<size_t>(g)] = AudioLevel{level.peak * above, level.rms * above};
        float* dst = parent >= 0 ? groupBuffers[static_cast<size_t>(parent)].data() : out;
        for (size_t i = 0; i < n; i++) dst[i] += buffer[i];
    }
    // Taken before the bend below, so the level can read above 1.
    output = Measure(out, n);
    // Many sounds at once bend softly into range rather than clip hard.
    for (size_t i = 0; i < n; i++) {
        const float x = out[i];
        if (x > 0.8f || x < -0.8f) {
            const float sign = x > 0 ? 1.0f : -1.0f;
            const float over = std::fabs(x) - 0.8f;
            // The curve meets the straight part at 0.8 with the same slope and levels off toward
            // 1: an input of 1.2 gives 0.8 + 0.2 * tanh(2), about 0.993.
            out[i] = sign * (0.8f + 0.2f * std::tanh(over / 0.2f));
        }
    }
}
