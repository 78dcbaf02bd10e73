#pragma once
// Easing curves for tweens: each maps 0..1 to 0..1 (some overshoot on the way).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

// The default easing of every tween unless it says otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);
