/*
 * Animates one widget property from its present value to a target. Each public function reads the
 * start value and wraps the blend in a lambda, and Start hands that to the tween runner of the
 * widget's scene.
 */
#include "engine/ui/UiTween.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

// The null check for all the tweens sits here: callers pass a placeholder start value for a null
// widget, and their lambda is then dropped unrun. Returns 0 when nothing was started.
template <typename T>
TweenId Start(T* c, const char* what, float duration, Ease ease, bool unscaled, std::function<void(float)> apply) {
    if (!c || !c->gameObject) {
        Log::Warning("tween: %s of a missing widget ignored", what);
        return 0;
    }
    TweenSettings tween;
    tween.target = c->gameObject;
    // `apply` holds a bare component pointer, and a component can go before its object does, so
    // its own life is passed along too.
    tween.owner = c->Life();
    tween.duration = duration;
    tween.ease = ease;
    tween.unscaled = unscaled;
    tween.apply = std::move(apply);
    return c->scene().tweens.Add(std::move(tween));
}

}  // namespace

namespace Tween {

TweenId Fade(CanvasGroup* group, float to, float duration, Ease ease, bool unscaled) {
    // Read at the call: from 0.2 to 1, t = 0.5 gives 0.6.
    const float from = group ? group->alpha : 0;
    return Start(group, "fade", duration, ease, unscaled, [group, from, to](float t) { group->alpha = from + (to - from) * t; });
}

TweenId Fade(Graphic* graphic, float to, float duration, Ease ease, bool unscaled) {
    const float from = graphic ? graphic->color.a : 0;
    return Start(graphic, "fade", duration, ease, unscaled,
                 [graphic, from, to](float t) { graphic->color.a = from + (to - from) * t; });
}

// Writes alpha as well, so it competes with a Fade running on the same graphic.
TweenId Color(Graphic* graphic, glm::vec4 to, float duration, Ease ease, bool unscaled) {
    const glm::vec4 from = graphic ? graphic->color : glm::vec4(0);
    return Start(graphic, "colour", duration, ease, unscaled,
                 [graphic, from, to](float t) { graphic->color = from + (to - from) * t; });
}

TweenId Resize(RectTransform* rect, glm::vec2 size, float duration, Ease ease, bool unscaled) {
    const glm::vec2 from = rect ? rect->sizeDelta : glm::vec2(0);
    return Start(rect, "resize", duration, ease, unscaled,
                 [rect, from, size](float t) { rect->sizeDelta = from + (size - from) * t; });
}

}  // namespace Tween
