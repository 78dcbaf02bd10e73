/*
 * Builds sound clips from ready samples or from a function that is run once, on first need.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/core/Log.h"

AudioClip::AudioClip(std::string clipName, int clipChannels, std::vector<float> clipSamples)
    : name(std::move(clipName)),
      channels(clipChannels),
      frameCount(clipChannels > 0 ? static_cast<int>(clipSamples.size()) / clipChannels : 0),
      samples(std::move(clipSamples)) {}

AudioClip::AudioClip(std::string clipName, int clipChannels, int frames, Maker make)
    : name(std::move(clipName)), channels(clipChannels), frameCount(frames > 0 ? frames : 0), maker(std::move(make)) {}

void AudioClip::Make() const {
    Maker make = std::move(maker);
    // Cleared before the call, so the clip already counts as made if the maker asks for its
    // samples.
    maker = nullptr;
    samples = make();
    const size_t want = static_cast<size_t>(frameCount) * static_cast<size_t>(channels > 0 ? channels : 0);
    if (samples.size() != want) {
        // The mixer trusts frames() when it reads, so the samples are made to fit it.
        Log::Error("audio: clip '%s' made %zu samples but is %d frames long; fitted to its length", name.c_str(),
                   samples.size(), frameCount);
        samples.resize(want, 0.0f);
    }
}
