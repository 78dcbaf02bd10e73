/*
 * Runs the shared life of a popup button: its resting size is taken once, CountDown pulses it and
 * drains the ring each frame, and PutButtonAway resets both for the next showing. The two events
 * pass the outcome on to subscribers.
 */
#include "game/bonus/PopupBonusCore.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bonus/BonusKit.h"
#include "game/ui/effects/PingPong.h"

void PopupBonusCore::OnBonusClosed() {
    if (OnPopupClosed.HasSubscribers()) OnPopupClosed.Invoke();
}

void PopupBonusCore::OnBonusEnded() {
    if (OnPopupEnded.HasSubscribers()) OnPopupEnded.Invoke();
}

// Must run before the first pulse, or a shrunken size would be taken as the resting one.
void PopupBonusCore::TakeRestingScale() {
    if (buttonTransform) {
        const glm::vec3 s = buttonTransform->gameObject->transform.localScale();
        defaultScale = {s.x, s.y};
    }
    punchScale = defaultScale * 0.8f;
    if (activateButton) activateButton->SetActive(false);
}

bool PopupBonusCore::CountDown(Image* ring) {
    timerToPress += time().deltaTime;
    // With ten seconds to press, 2.5 seconds elapsed leave the ring at 0.75; it stops at zero.
    if (ring) ring->fillAmount = std::max(0.0f, 1 - timerToPress / BonusKit::kOfferSeconds);
    const glm::vec2 s = defaultScale + (punchScale - defaultScale) * PingPong::Value(time().time, punchSpeed);
    if (buttonTransform) buttonTransform->gameObject->transform.SetLocalScale({s.x, s.y, 1});
    return timerToPress >= BonusKit::kOfferSeconds;
}

void PopupBonusCore::PutButtonAway() {
    timerToPress = 0;
    if (activateButton) activateButton->SetActive(false);
    // The pulse may stop at any size, so the resting scale is put back.
    if (buttonTransform) buttonTransform->gameObject->transform.SetLocalScale({defaultScale.x, defaultScale.y, 1});
}

void PopupBonusCore::Wire(Button* button, Subscription& tap, std::function<void()> action) {
    if (button) tap = button->OnClick.Subscribe(this, std::move(action));
}
