#pragma once
// The desktop's speakers: SDL's audio device fed from the main loop (no callback thread). Each
// frame Pump tops the device's queue up to about 70 ms, so a slow frame does not starve it.
#include <cstdint>
#include <vector>

class AudioSystem;

class SdlAudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens 48000 Hz float stereo (SDL converts if the hardware differs). On failure it logs a
    // warning and the game goes on silent.
    bool Open();
    void Close();
    bool isOpen() const { return device != 0; }
    // Mixes and queues what the device needs to stay between 60 and 80 ms ahead.
    void Pump(AudioSystem& audio);

    int64_t framesQueued = 0;  // total frames handed to the device

private:
    uint32_t device = 0;
    bool initedSubsystem = false;
    std::vector<float> scratch;
};
