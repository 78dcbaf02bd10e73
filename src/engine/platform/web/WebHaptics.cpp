#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebHaptics.h"

#include <emscripten/emscripten.h>

// Browsers refuse (and complain about) vibration before the player has interacted with the page.
// clang-format off
EM_JS(void, SharkVibrate, (int milliseconds), {
    const active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (active && typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
// clang-format on

void WebHaptics::Pulse(HapticPreset preset) { SharkVibrate(preset == HapticPreset::HeavyImpact ? 35 : 12); }
#endif
