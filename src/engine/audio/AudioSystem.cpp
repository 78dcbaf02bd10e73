#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources) s->system = nullptr;
}

void AudioSystem::Attach(AudioSource* source) {
    if (source->system == this) return;
    sources.push_back(source);
    source->system = this;
}

namespace {
constexpr int kTailFrames = kAudioSampleRate * 6 / 1000;
}

void AudioSystem::ToTail(const Voice& v) {
    const Params p = ParamsOf(v);
    tails.push_back(Tail{v.clip, v.position, p.gain, static_cast<float>(p.step), p.loop, v.source->outputGroup, kTailFrames});
}

void AudioSystem::Detach(AudioSource* source) {
    StopVoices(source, false);
    std::erase(sources, source);
    source->system = nullptr;
}

void AudioSystem::StartVoice(AudioSource* source, const ClipRef& clip, float volumeScale, bool oneShot) {
    if (clip->frames() <= 0 || (clip->channels != 1 && clip->channels != 2)) {
        Log::Warning("audio: clip '%s' is empty or has %d channels; not played", clip->name.c_str(), clip->channels);
        return;
    }
    if (std::isnan(volumeScale) || volumeScale < 0) {
        Log::Warning("audio: bad volume scale for '%s'; using 1", clip->name.c_str());
        volumeScale = 1.0f;
    }
    voices.push_back(Voice{source, clip, 0.0, volumeScale, oneShot});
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
    const int g = mixer.FindGroup(group);
    return g >= 0 && g < static_cast<int>(groupLevels.size()) ? groupLevels[static_cast<size_t>(g)] : AudioLevel{};
}

AudioSystem::Params AudioSystem::ParamsOf(const Voice& voice) const {
    const AudioSource& src = *voice.source;
    float pitch = src.pitch;
    if (std::isnan(pitch) || pitch <= 0.0f) pitch = 1.0f;
    float gain = src.volume * voice.volumeScale;
    if (std::isnan(gain) || gain < 0) gain = 0;
    return Params{gain, std::clamp(pitch, 0.05f, 8.0f), !voice.oneShot && src.loop};
}

namespace {
// Adds frames [i, end) of a stretch where the next sample is always inside the clip, so the loop
// carries no end or wrap checks; the arithmetic is the same as the careful path's.
template <int Channels, bool Fading>
int RenderRun(const float* s, double& pos, double step, double lastStart, float gain, int fadeLeft, float* out, int i,
              int end) {
    for (; i < end && pos < lastStart; i++) {
        const int a = static_cast<int>(pos);
        const float t = static_cast<float>(pos - a);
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

bool AudioSystem::Render(const AudioClip& clip, double& position, const Params& params, float* out, int frames, int fadeLeft) {
    const int clipFrames = clip.frames();
    const int ch = clip.channels;
    const float* s = clip.samples.data();
    const bool looping = params.loop;
    double pos = position;
    const bool fading = fadeLeft >= 0;
    if (fading) frames = std::min(frames, fadeLeft);
    const double lastStart = static_cast<double>(clipFrames - 1);
    for (int i = 0; i < frames;) {
        // Most samples sit well inside the clip: take them in one tight run.
        if (ch == 1)
            i = fading ? RenderRun<1, true>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames)
                       : RenderRun<1, false>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames);
        else
            i = fading ? RenderRun<2, true>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames)
                       : RenderRun<2, false>(s, pos, params.step, lastStart, params.gain, fadeLeft, out, i, frames);
        if (i >= frames) break;
        if (pos >= clipFrames) {
            if (!looping) {
                position = pos;
                return false;
            }
            pos = std::fmod(pos, static_cast<double>(clipFrames));
            continue;
        }
        // The clip's last frame: the sample after it is the first when looping, silence otherwise.
        const int a = static_cast<int>(pos);
        const float t = static_cast<float>(pos - a);
        const int b = a + 1 < clipFrames ? a + 1 : (looping ? 0 : -1);
        float l, r;
        if (ch == 1) {
            const float sb = b >= 0 ? s[b] : 0.0f;
            l = r = s[a] + (sb - s[a]) * t;
        } else {
            const float lb = b >= 0 ? s[2 * b] : 0.0f, rb = b >= 0 ? s[2 * b + 1] : 0.0f;
            l = s[2 * a] + (lb - s[2 * a]) * t;
            r = s[2 * a + 1] + (rb - s[2 * a + 1]) * t;
        }
        const float g = fading ? params.gain * static_cast<float>(fadeLeft - i) / kTailFrames : params.gain;
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        pos += params.step;
        i++;
    }
    position = pos;
    return looping || pos < clipFrames;
}

float* AudioSystem::GroupBuffer(const std::string& group) {
    const int g = group.empty() ? -1 : mixer.FindGroup(group);
    return g >= 0 ? groupBuffers[static_cast<size_t>(g)].data() : directBuffer.data();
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

void AudioSystem::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    const size_t n = static_cast<size_t>(frames) * 2;
    const int groupCount = mixer.GroupCount();
    groupBuffers.resize(static_cast<size_t>(groupCount));
    for (auto& b : groupBuffers) b.assign(n, 0.0f);
    directBuffer.assign(n, 0.0f);
    groupLevels.assign(static_cast<size_t>(groupCount), AudioLevel{});

    // Each source is rendered on its own first, so its meter reads what its voices add up to.
    sourceBuffer.resize(n);
    for (AudioSource* s : sources) {
        s->lastPeak = 0.0f;
        bool any = false;
        for (size_t i = 0; i < voices.size();) {
            if (voices[i].source != s) {
                i++;
                continue;
            }
            if (!any) std::fill(sourceBuffer.begin(), sourceBuffer.end(), 0.0f);
            any = true;
            if (Render(*voices[i].clip, voices[i].position, ParamsOf(voices[i]), sourceBuffer.data(), frames))
                i++;
            else
                voices.erase(voices.begin() + static_cast<long>(i));
        }
        if (!any) continue;
        float* target = GroupBuffer(s->outputGroup);
        for (size_t i = 0; i < n; i++) target[i] += sourceBuffer[i];
        s->lastPeak = Measure(sourceBuffer.data(), n, false).peak;
    }

    for (Tail& t : tails) {
        Render(*t.clip, t.position, Params{t.gain, t.pitch, t.loop}, GroupBuffer(t.group), frames, t.left);
        t.left -= std::min(t.left, frames);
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
        const float above = parent >= 0 ? mixer.EffectiveGain(parent) : 1.0f;
        groupLevels[static_cast<size_t>(g)] = AudioLevel{level.peak * above, level.rms * above};
        float* dst = parent >= 0 ? groupBuffers[static_cast<size_t>(parent)].data() : out;
        for (size_t i = 0; i < n; i++) dst[i] += buffer[i];
    }
    output = Measure(out, n);
    // Many sounds at once bend softly into range rather than clip hard.
    for (size_t i = 0; i < n; i++) {
        const float x = out[i];
        if (x > 0.8f || x < -0.8f) {
            const float sign = x > 0 ? 1.0f : -1.0f;
            const float over = std::fabs(x) - 0.8f;
            out[i] = sign * (0.8f + 0.2f * std::tanh(over / 0.2f));
        }
    }
}
