/*
 * Repeats a press and release on the shared hand pose while the component is enabled, and restores
 * the rest pose on enabling and disabling.
 */
#include "game/tutorial/ClickFingerAnim.h"

#include "engine/core/Tween.h"
#include "engine/scene/GameObject.h"

void ClickFingerAnim::Wake() {
    if (RectTransform* r = pose.rect()) restAt = r->anchoredPosition;
}

void ClickFingerAnim::OnEnable() {
    ToRest();
    taps = 0;
    StartRoutine(TapLoop());
}

void ClickFingerAnim::OnDisable() { ToRest(); }

void ClickFingerAnim::ToRest() {
    // Tweens stop first, or a running resize would overwrite the size Rest sets.
    if (gameObject) Tween::Kill(gameObject);
    pose.Rest(restAt);
}

Routine ClickFingerAnim::TapLoop() {
    co_await WaitSeconds(0.1);
    for (;;) {
        pose.Press(0.1f);
        co_await WaitSeconds(0.1);
        pose.Release(0.1f);
        taps++;
        co_await NextFrame();
        co_await WaitSeconds(0.1);
    }
}
