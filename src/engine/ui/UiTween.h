#pragma once
// Tweens for widgets, beside the transform ones: each runs on the scene's tween runner, keyed by the
// widget's game object, so killing that object's tweens stops these too. A null widget logs and does nothing.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Easing.h"
#include "engine/core/TweenRunner.h"

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tween {
// `unscaled` counts real time, for screens that animate while the game is paused.
TweenId Fade(CanvasGroup* group, float to, float duration, Ease ease = kDefaultEase, bool unscaled = false);
TweenId Fade(Graphic* graphic, float to, float duration, Ease ease = kDefaultEase, bool unscaled = false);
TweenId Color(Graphic* graphic, glm::vec4 to, float duration, Ease ease = kDefaultEase, bool unscaled = false);
TweenId Resize(RectTransform* rect, glm::vec2 size, float duration, Ease ease = kDefaultEase, bool unscaled = false);
}  // namespace Tween
