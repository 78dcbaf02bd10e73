/*
 * Counts through a pause, then eases the glint across the button and resets both counters for the
 * next round.
 */
#include "game/abilities/ShinyEffectController.h"

#include <algorithm>

#include "engine/routine/Time.h"
#include "engine/ui/RectTransform.h"

void ShinyEffectController::Update() {
    if (t < delay) {
        t += time().deltaTime;
        bExec = false;
        return;
    }
    bExec = true;
    // Covers a share of what remains: frames of 0.1 s at speed 4 give 0.4, then 0.64, so the sweep
    // ends at 0.9.
    factor += (1 - factor) * std::clamp(beamSpeed * time().deltaTime, 0.0f, 1.0f);
    if (factor >= 0.9f) {
        factor = 0;
        t = 0;
        bExec = false;
    }
    Place();
}

void ShinyEffectController::Place() {
    if (shinyEffect) shinyEffect->anchoredPosition = {travel * (factor - 0.5f), 0};
}
