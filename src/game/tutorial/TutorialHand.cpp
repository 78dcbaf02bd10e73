/*
 * Plays the hand's gesture for as long as its object is enabled. OnEnable puts the hand back at
 * rest and picks by stage between a swipe, run as an endless routine over a table of steps, and a
 * bounce, which Update computes from the clock. Both start from startPos, so Wake has to record it
 * before the first OnEnable.
 */
#include "game/tutorial/TutorialHand.h"

#include <cmath>

#include "engine/core/Tween.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

// Layout y runs down the screen: "up" is a smaller y.

namespace {
using A = TutorialHand::SwipeAct;
// One cycle each: what the hand does, toward where (in swipe reaches from where the cycle began),
// over how long, then how long until the next (0: one frame).
const std::vector<TutorialHand::SwipeStep> kSteeringSwipe = {
    {A::Appear, {0, 0}, 0, 0.3},    {A::FadeIn, {0, 0}, 0.3f, 0.3}, {A::Press, {0, 0}, 0.3f, 0.5},
    {A::Move, {-1, 0}, 1, 1},       {A::Move, {1, 0}, 1, 1},        {A::Move, {-1, 0}, 1, 1},
    {A::Move, {0, 0}, 1, 1},        {A::Release, {0, 0}, 0.5f, 0.5}, {A::FadeOut, {0, 0}, 0.5f, 1},
    {A::Report, {0, 0}, 0, 0},
};
// Two upward flicks a cycle. With no Report step, this table neither counts cycles nor raises the
// event.
const std::vector<TutorialHand::SwipeStep> kJumpSwipe = {
    {A::Appear, {0, 0}, 0, 0.3},     {A::FadeIn, {0, 0}, 0.3f, 0.3}, {A::Press, {0, 0}, 0.3f, 0.3},
    {A::Move, {0, -1}, 1, 0.5},      {A::Release, {0, 0}, 0.5f, 0.5}, {A::Move, {0, 0}, 1, 1},
    {A::Press, {0, 0}, 0.5f, 0.5},   {A::Move, {0, -1}, 1, 1},       {A::Release, {0, 0}, 0.5f, 0.5},
    {A::Move, {0, 0}, 1, 1},         {A::FadeOut, {0, 0}, 0.5f, 0.6}, {A::Nothing, {0, 0}, 0, 0},
};
}  // namespace

void TutorialHand::Wake() {
    if (RectTransform* r = pose.rect()) startPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

void TutorialHand::OnEnable() {
    ToRest();
    cycles = 0;
    const glm::vec2 at(startPos.x, startPos.y);
    bounceFrom = at;
    if (stage == 0) StartRoutine(Swipe(kSteeringSwipe));
    else if (stage == 2) StartRoutine(Swipe(kJumpSwipe));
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
    // A triangle wave: at 0.25 s wave is 0.5 and p 0.5, at 0.5 s p peaks at 1, at 1 s it is back
    // to 0.
    const float p = std::fmin(1.0f, std::fmax(0.0f, 1.0f - static_cast<float>(std::fabs(wave - 1.0))));
    r->anchoredPosition = bounceFrom + (bounceTo - bounceFrom) * p;
}

void TutorialHand::ToRest() {
    // Killed before the pose is reset, so that a tween still under way cannot move the hand off
    // its rest place again.
    if (gameObject) Tween::Kill(gameObject);
    pose.Rest({startPos.x, startPos.y});
}

void TutorialHand::MoveTo(glm::vec2 target, float duration) {
    RectTransform* r = pose.rect();
    if (!r) return;
    const glm::vec2 from = r->anchoredPosition;
    Tween::Value(this, 0, 1, duration, [r, from, target](float p) { r->anchoredPosition = from + (target - from) * p; });
}

Routine TutorialHand::Swipe(const std::vector<SwipeStep>& steps) {
    for (;;) {
        RectTransform* r = pose.rect();
        if (!r || !pose.hand) co_return;
        // Targets count from here, not from the previous target: going from {-1, 0} to {1, 0}
        // covers 300 units at the default reach. Both tables move back to {0, 0} before they end,
        // so cycles do not drift.
        const glm::vec2 s = r->anchoredPosition;
        for (const SwipeStep& step : steps) {
            switch (step.act) {
                case SwipeAct::Appear: pose.hand->color.a = 0; break;
                case SwipeAct::FadeIn: Tween::Fade(pose.hand, 1, step.duration); break;
                case SwipeAct::FadeOut: Tween::Fade(pose.hand, 0, step.duration); break;
                case SwipeAct::Press: pose.Press(step.duration); break;
                case SwipeAct::Release: pose.Release(step.duration); break;
                case SwipeAct::Move: MoveTo(s + step.toward * swipeReach, step.duration); break;
                // Counted first, so a subscriber reading `cycles` sees this one included.
                case SwipeAct::Report:
                    cycles++;
                    OnTutorialCompleted.Invoke();
                    break;
                case SwipeAct::Nothing: break;
            }
            // The wait is separate from the tween's duration: the first jump swipe moves for 1 s
            // but waits 0.5 s, so the release begins in mid-flight. Even a zero wait gives up a
            // frame.
            if (step.wait > 0) co_await WaitSeconds(step.wait);
            else co_await NextFrame();
        }
    }
}
