/*
 * Logs HeavyImpact as heavy and every other preset as light.
 */
#include "engine/platform/DesktopHaptics.h"

#include "engine/core/Log.h"

void DesktopHaptics::Pulse(HapticPreset preset) {
    Log::Info("Haptics: %s pulse", preset == HapticPreset::HeavyImpact ? "heavy" : "light");
}
