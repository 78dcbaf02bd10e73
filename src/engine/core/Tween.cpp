#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Tween {
namespace {
TweenId AddFor(GameObject* object, float duration, Ease ease, std::function<void(float)> apply) {
    if (!object || !object->scene) return 0;
    TweenSpec spec;
    spec.target = object;
    spec.owner = object->Life();
    spec.duration = duration;
    spec.ease = ease;
    spec.apply = std::move(apply);
    return object->scene->tweens.Add(std::move(spec));
}
}  // namespace

TweenId Move(GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return 0;
    const glm::vec3 from = object->transform.position();
    return AddFor(object, duration, ease, [object, from, target](float t) {
        object->transform.SetPosition(from + (target - from) * t);
    });
}

TweenId MoveLocal(GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return 0;
    const glm::vec3 from = object->transform.localPosition;
    return AddFor(object, duration, ease, [object, from, target](float t) {
        object->transform.localPosition = from + (target - from) * t;
    });
}

TweenId MovePath(GameObject* object, std::vector<glm::vec3> path, float duration, Ease ease) {
    if (!object || path.empty()) return 0;
    path.insert(path.begin(), object->transform.position());
    std::vector<float> lengths{0};
    for (size_t i = 1; i < path.size(); i++) lengths.push_back(lengths.back() + glm::length(path[i] - path[i - 1]));
    return AddFor(object, duration, ease, [object, path, lengths](float t) {
        const float total = lengths.back();
        if (total <= 0) {
            object->transform.SetPosition(path.back());
            return;
        }
        const float d = std::clamp(t, 0.0f, 1.0f) * total;
        size_t i = 1;
        while (i + 1 < path.size() && lengths[i] < d) i++;
        const float seg = lengths[i] - lengths[i - 1];
        const float k = seg > 0 ? (d - lengths[i - 1]) / seg : 1.0f;
        object->transform.SetPosition(path[i - 1] + (path[i] - path[i - 1]) * k);
    });
}

TweenId Rotate(GameObject* object, glm::vec3 eulerTarget, float duration, Ease ease) {
    if (!object) return 0;
    const glm::quat from = object->transform.localRotation;
    const glm::quat to = Transform::Euler(eulerTarget);
    return AddFor(object, duration, ease, [object, from, to](float t) {
        object->transform.localRotation = glm::normalize(glm::slerp(from, to, t));
    });
}

TweenId Scale(GameObject* object, glm::vec3 target, float duration, Ease ease) {
    if (!object) return 0;
    const glm::vec3 from = object->transform.localScale;
    return AddFor(object, duration, ease, [object, from, target](float t) {
        object->transform.localScale = from + (target - from) * t;
    });
}

TweenId Shake(GameObject* object, float duration, float strength, int vibrato) {
    if (!object) return 0;
    const glm::vec3 home = object->transform.localPosition;
    const int shakes = std::max(1, vibrato);
    return AddFor(object, duration, Ease::Linear, [object, home, strength, shakes](float t) {
        if (t >= 1.0f) {
            object->transform.localPosition = home;
            return;
        }
        // A deterministic wobble: each axis swings at its own rate and fades out.
        const float fade = 1.0f - t;
        const float phase = t * static_cast<float>(shakes) * 6.2831853f;
        const glm::vec3 offset(std::sin(phase), std::sin(phase * 1.3f + 1.0f), std::sin(phase * 0.7f + 2.0f));
        object->transform.localPosition = home + offset * strength * fade;
    });
}

TweenId Value(Component* owner, float from, float to, float duration, std::function<void(float)> apply, Ease ease) {
    if (!owner || !owner->gameObject) return 0;
    TweenSpec spec;
    spec.target = owner->gameObject;
    spec.owner = owner->Life();
    spec.duration = duration;
    spec.ease = ease;
    spec.apply = [from, to, apply = std::move(apply)](float t) { apply(from + (to - from) * t); };
    return owner->scene().tweens.Add(std::move(spec));
}

void Kill(GameObject* object, bool complete) {
    if (object && object->scene) object->scene->tweens.Kill(object, complete);
}

bool IsTweening(GameObject* object) { return object && object->scene && object->scene->tweens.IsTweening(object); }

}  // namespace Tween
