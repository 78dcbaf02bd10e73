#pragma once
// What the game asks of the device besides drawing and sound: haptic pulses and opening web pages.
#include <string>

enum class HapticPreset { LightImpact, HeavyImpact };

class Haptics {
public:
    bool enabled = true;  // the global switch (the options window turns it off)
    virtual ~Haptics() = default;
    void Play(HapticPreset preset) {
        if (!enabled) return;
        pulses++;
        Pulse(preset);
    }
    int pulses = 0;  // how many pulses were asked for (the runner reports it)

protected:
    virtual void Pulse(HapticPreset preset) = 0;
};

class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void Open(const std::string& address) = 0;
};

// For the headless runner and tests: pulses are counted, pages are only remembered.
class CountingHaptics : public Haptics {
protected:
    void Pulse(HapticPreset) override {}
};
class RecordingPageOpener : public PageOpener {
public:
    std::string lastOpened;
    int opened = 0;
    void Open(const std::string& address) override {
        lastOpened = address;
        opened++;
    }
};
