/*
 * Pointer events only flip a pressed flag; Update does the visible work, easing the face toward
 * the pressed or resting size and dimming the group while the button is not interactable.
 */
#include "game/ui/UpgradeButtonController.h"

#include <algorithm>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void UpgradeButtonController::Wake() {
    if (!btn) return;
    down = btn->OnPointerDown.Subscribe(this, [this] { OnPointerDown(); });
    up = btn->OnPointerUp.Subscribe(this, [this] { OnPointerUp(); });
}

void UpgradeButtonController::OnPointerDown() {
    // A disabled button never enters the pressed state, so its face does not shrink.
    if (btn && btn->interactable) bClick = true;
}

void UpgradeButtonController::Update() {
    if (dimGroup && btn) dimGroup->alpha = btn->interactable ? 1.0f : disabledAlpha;
    if (!upgradeButtonRect) return;
    const float dt = time().deltaTime;
    // At 20 per second a 0.016 second frame covers 0.32 of the remaining distance; the clamp stops
    // frames longer than 0.05 seconds from overshooting.
    const float k = std::clamp((bClick ? clickSpeed : returnSpeed) * dt, 0.0f, 1.0f);
    const glm::vec3 target = bClick ? pressedSize : defSize;
    const glm::vec3 scale = upgradeButtonRect->transform.localScale();
    upgradeButtonRect->transform.SetLocalScale(scale + (target - scale) * k);
}
