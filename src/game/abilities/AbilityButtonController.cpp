/*
 * Animates an ability's button every frame and moves its charge marks when a new charge is given.
 * bActive picks the mode: while on, both groups pulse with the clock; while off, they ease back to
 * rest. The frame's scale eases toward its target in both modes.
 */
#include "game/abilities/AbilityButtonController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/effects/PingPong.h"

namespace {
// The share of the remaining gap to close this frame. Rate 10 at dt 0.016 closes 0.16 of it; a
// long frame of 0.2 would give 2 and overshoot, so it stops at 1.
float Blend(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }
}  // namespace

void AbilityButtonController::Update() {
    const float dt = time().deltaTime;
    const double now = time().time;
    if (bActive) {
        if (flashGroup) flashGroup->alpha = 1 - 0.3f * PingPong::Value(now, flashingSpeed);
        if (outlineFillGroup) outlineFillGroup->alpha = 1 - 0.3f * PingPong::Value(now, outlineFlashSpeed);
    } else {
        // The resting values differ: the outline returns to full alpha, the flash fades to 0.
        if (outlineFillGroup) outlineFillGroup->alpha += (1 - outlineFillGroup->alpha) * Blend(outlineFlashSpeed, dt);
        if (flashGroup) flashGroup->alpha += (0 - flashGroup->alpha) * Blend(flashingSpeed, dt);
    }
    if (activeButtonRect) {
        const float target = bActive ? activeScale : normalScale;
        const float s = activeButtonRect->transform.localScale().x;
        const float next = s + (target - s) * Blend(changeScaleSpeed, dt);
        activeButtonRect->transform.SetLocalScale({next, next, next});
    }
}

void AbilityButtonController::SetChargeAmount(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Holds the clamped 0 to 1 share, not radians.
    angle = v;
    if (sinCosPoint)
        if (auto* r = sinCosPoint->GetComponent<RectTransform>()) {
            // Screen y grows downward: the top of the rim is -radius.
            const float a = glm::two_pi<float>() * v;
            // Runs clockwise from the top: with radius 70, v = 0.25 gives (70, 0), the right side,
            // and both 0 and 1 give (0, -70).
            r->anchoredPosition = {radius * std::sin(a), -radius * std::cos(a)};
        }
    SetFill(v);
}

void AbilityButtonController::SetFill(float v) {
    if (fillUpImg) fillUpImg->fillAmount = std::clamp(v, 0.0f, 1.0f);
}

void AbilityButtonController::HideAbility() {
    if (hidden) hidden->SetActive(true);
}

void AbilityButtonController::UnhideAbility() {
    if (hidden) hidden->SetActive(false);
}
