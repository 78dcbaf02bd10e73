#include "game/tutorial/TutorialHand.h"

#include <cmath>

#include "engine/core/Tween.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

// Layout y runs down the screen: "up" is a smaller y.

void TutorialHand::Wake() {
    if (RectTransform* r = pose.rect()) startPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void TutorialHand::OnEnable() {
    ToRest();
    cycles = 0;
    const glm::vec2 at(startPos.x, startPos.y);
    bounceFrom = at;
    if (stage == 0) StartRoutine(SteeringSwipe());
    else if (stage == 2) StartRoutine(JumpSwipe());
    else if (stage == 1) bounceTo = at + glm::vec2(0, bounceReach);
    else if (stage == 3) bounceTo = at + glm::vec2(bounceReach, 0);
    else if (stage == 4) bounceTo = at - glm::vec2(0, bounceReach);
}

void TutorialHand::OnDisable() { ToRest(); }

void TutorialHand::Update() {
    if (stage != 1 && stage != 3 && stage != 4) return;
    RectTransform* r = pose.rect();
    if (!r) return;
    // One full back-and-forth per second of game time.
    const double wave = std::fmod(2.0 * time().time, 2.0);
    const float p = std::fmin(1.0f, std::fmax(0.0f, 1.0f - static_cast<float>(std::fabs(wave - 1.0))));
    r->anchoredPosition = bounceFrom + (bounceTo - bounceFrom) * p;
}

void TutorialHand::ToRest() {
    if (gameObject) Tween::Kill(gameObject);
    pose.Rest({startPos.x, startPos.y});
}

void TutorialHand::MoveTo(glm::vec2 target, float duration) {
    RectTransform* r = pose.rect();
    if (!r) return;
    const glm::vec2 from = r->anchoredPosition;
    Tween::Value(this, 0, 1, duration, [r, from, target](float p) { r->anchoredPosition = from + (target - from) * p; });
}

Routine TutorialHand::SteeringSwipe() {
    const glm::vec2 side(swipeReach, 0);
    for (;;) {
        RectTransform* r = pose.rect();
        if (!r || !pose.hand) co_return;
        const glm::vec2 s = r->anchoredPosition;
        pose.hand->color.a = 0;
        co_await WaitSeconds(0.3);
        Tween::Fade(pose.hand, 1, 0.3f);
        co_await WaitSeconds(0.3);
        pose.Press(0.3f);
        co_await WaitSeconds(0.5);
        MoveTo(s - side, 1);
        co_await WaitSeconds(1);
        MoveTo(s + side, 1);
        co_await WaitSeconds(1);
        MoveTo(s - side, 1);
        co_await WaitSeconds(1);
        MoveTo(s, 1);
        co_await WaitSeconds(1);
        pose.Release(0.5f);
        co_await WaitSeconds(0.5);
        Tween::Fade(pose.hand, 0, 0.5f);
        co_await WaitSeconds(1);
        cycles++;
        OnTutorialCompleted.Invoke();
        co_await NextFrame();
    }
}

Routine TutorialHand::JumpSwipe() {
    const glm::vec2 up(0, -swipeReach);
    for (;;) {
        RectTransform* r = pose.rect();
        if (!r || !pose.hand) co_return;
        const glm::vec2 s = r->anchoredPosition;
        pose.hand->color.a = 0;
        co_await WaitSeconds(0.3);
        Tween::Fade(pose.hand, 1, 0.3f);
        co_await WaitSeconds(0.3);
        pose.Press(0.3f);
        co_await WaitSeconds(0.3);
        MoveTo(s + up, 1);
        co_await WaitSeconds(0.5);
        pose.Release(0.5f);
        co_await WaitSeconds(0.5);
        MoveTo(s, 1);
        co_await WaitSeconds(1);
        pose.Press(0.5f);
        co_await WaitSeconds(0.5);
        MoveTo(s + up, 1);
        co_await WaitSeconds(1);
        pose.Release(0.5f);
        co_await WaitSeconds(0.5);
        MoveTo(s, 1);
        co_await WaitSeconds(1);
        Tween::Fade(pose.hand, 0, 0.5f);
        co_await WaitSeconds(0.6);
        co_await NextFrame();
    }
}
