#pragma once
// The roll both wallet counters share: after each change the shown number closes a growing share
// of the gap to the new total, and reaches it exactly `reach` seconds after the last change.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"

namespace CounterRoll {
// The number a counter's text was last given and how it was written, so a frame whose number has
// not moved (and whose text still says it) formats nothing.
struct Shown {
    int value = 0;
    std::string said;
    bool any = false;
    void Show(Text* text, int number) {
        if (any && value == number && text->text == said) return;
        said = MoneyConvertor::Convert(number);
        text->text = said;
        value = number;
        any = true;
    }
};

// At wake: start on the wallet's total, at the text's own size (times the pulse for a change).
inline void Begin(Text* text, int total, float earnPulse, float& sum, float& currentSum, glm::vec2& sizeDefault,
                  glm::vec2& sizeEarn, Shown& shown) {
    sum = currentSum = static_cast<float>(total);
    if (!text) return;
    const glm::vec3& s = text->gameObject->transform.localScale();
    sizeDefault = sizeEarn = {s.x, s.y};
    sizeEarn *= earnPulse;
    shown.Show(text, total);
}

// Each frame: the pulse shrinks back, the number runs toward `sum`.
inline void Frame(Text* text, float dt, glm::vec2 sizeDefault, glm::vec2 sizeEarn, float& v, float sizeDownSpeed, float& t,
                  float reach, float sum, float& currentSum, Shown& shown) {
    if (!text) return;
    Transform& textTransform = text->gameObject->transform;
    if (v > 0) {
        v -= sizeDownSpeed * dt;
        const glm::vec2 s = sizeDefault + (sizeEarn - sizeDefault) * std::clamp(v, 0.0f, 1.0f);
        textTransform.SetLocalScale({s.x, s.y, textTransform.localScale().z});
    }
    t = reach > 0 ? t + dt / reach : 1.0f;
    currentSum += (sum - currentSum) * std::clamp(t, 0.0f, 1.0f);
    shown.Show(text, GameCore::Saturate(static_cast<int64_t>(std::nearbyint(static_cast<double>(currentSum)))));
}
}  // namespace CounterRoll
