#pragma once
// The desktop has no vibration motor: pulses are only logged.
#include "engine/platform/Services.h"

class DesktopHaptics : public Haptics {
protected:
    void Pulse(HapticPreset preset) override;
};
