#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

void NullAudioDevice::Pump(AudioSystem& audio, double realSeconds) {
    if (!(realSeconds > 0)) return;
    // A long stall is not worth catching up in full: cap it at a quarter second, as speakers would.
    carry += std::min(realSeconds, 0.25) * kAudioSampleRate;
    const int frames = static_cast<int>(carry);
    if (frames <= 0) return;
    carry -= frames;
    framesMixed += frames;
    if (!renderSamples) {
        audio.Advance(frames);
        return;
    }
    scratch.resize(static_cast<size_t>(frames) * 2);
    audio.Mix(scratch.data(), frames);
    for (float s : scratch) peak = std::max(peak, std::fabs(s));
}
