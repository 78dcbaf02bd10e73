/*
 * Turns a touch position into a value between the two limits and moves the fill and handle to
 * match. A press or drag goes through SetFromScreen to SetValue, which raises the event only after
 * the clamped value is stored and the visuals have moved.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    current = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = current;
    SetValueWithoutNotify(v);
    if (current != before) OnValueChanged.Invoke(current);
}

// Reversed limits work too: with minValue 10, maxValue 0 and current 7.5 this is -2.5 / -10 =
// 0.25. Equal limits give 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0 ? 0.0f : (current - minValue) / span;
}

void Slider::SetFromScreen(glm::vec2 screen) {
    auto* rt = gameObject->GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->LocalRect();
    if (r.size.x <= 0) return;
    const float t = std::clamp((rt->ScreenToLocal(screen).x - r.min.x) / r.size.x, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = t;
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}
