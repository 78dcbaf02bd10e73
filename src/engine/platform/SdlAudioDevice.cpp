/*
 * Feeds SDL's audio queue from the caller's thread: Open starts the device, and Pump measures what
 * is still queued and mixes only the shortfall. Without a device Pump does nothing, so a failed
 * Open or a failed queueing leaves the sound off until Open succeeds.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace {
// At 48000 Hz these are 2880 and 3840 frames, each frame being two floats.
constexpr int kLowFrames = kAudioSampleRate * 60 / 1000;
constexpr int kHighFrames = kAudioSampleRate * 80 / 1000;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(float));
}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
    if (device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("audio: no audio subsystem (%s); playing silent", SDL_GetError());
            return false;
        }
        // Noted so that Close shuts the subsystem down only if this object started it.
        initedSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main loop
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our format to whatever the hardware takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        Log::Warning("audio: no audio device (%s); playing silent", SDL_GetError());
        Close();
        return false;
    }
    // SDL opens a device paused; this starts playback.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    if (initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem = false;
}

void SdlAudioDevice::Pump(AudioSystem& audio) {
    if (!device) return;
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device)) / kBytesPerFrame;
    if (queued >= kLowFrames) return;
    // With 1000 frames still queued, 2840 are mixed to reach 3840; with 2880 or more, nothing is.
    const int frames = kHighFrames - queued;
    scratch.resize(static_cast<size_t>(frames) * 2);
    audio.Mix(scratch.data(), frames);
    if (SDL_QueueAudio(device, scratch.data(), static_cast<Uint32>(frames * kBytesPerFrame)) != 0) {
        Log::Warning("audio: queueing failed (%s); closing the device", SDL_GetError());
        Close();
        return;
    }
    framesQueued += frames;
}
