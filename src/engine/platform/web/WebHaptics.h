#pragma once
// Haptic pulses through navigator.vibrate, on browsers that have it and once the player has touched the page.
#include "engine/platform/Services.h"

class WebHaptics : public Haptics {
protected:
    void Pulse(HapticPreset preset) override;
};
