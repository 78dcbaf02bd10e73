#pragma once
// What the pointing hand and the tap finger share: the picture and size of a hand pressing or
// released, tweened with the tweening facility's default easing, and the rest pose a hidden hand
// goes back to.
#include <glm/vec2.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

struct Texture2D;

struct HandPose {
    Image* hand = nullptr;
    const Texture2D* hold = nullptr;
    const Texture2D* rel = nullptr;
    glm::vec2 normScale{150, 150};
    glm::vec2 holdScale{124, 124};

    RectTransform* rect() const { return hand ? hand->rectTransform() : nullptr; }
    void Press(float duration) const {
        if (!hand) return;
        hand->texture = hold;
        Tween::Resize(rect(), holdScale, duration);
    }
    void Release(float duration) const {
        if (!hand) return;
        hand->texture = rel;
        Tween::Resize(rect(), normScale, duration);
    }
    // The released picture at full size and opacity at `at` (tweens must be stopped first).
    void Rest(glm::vec2 at) const {
        if (!hand) return;
        hand->texture = rel;
        hand->color.a = 1;
        if (RectTransform* r = rect()) {
            r->anchoredPosition = at;
            r->sizeDelta = normScale;
        }
    }
};
