/*
 * Keeps the logical state apart from the knob's `position`: a release over the switch flips the
 * state and raises the event at once, while Update slides the position to 0 or 1 over the next
 * frames.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

void Toggle::SetIsOnWithoutNotify(bool value) { on = value; }

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    on = value;
    OnValueChanged.Invoke(on);
}

void Toggle::HandleUp(glm::vec2, bool over) {
    if (over && interactable) SetIsOn(!on);
}

void Toggle::Snap() {
    position = on ? 1.0f : 0.0f;
    Apply();
}

void Toggle::Update() {
    const float target = on ? 1.0f : 0.0f;
    if (position != target) {
        // A duration of 0 or less covers the whole way in one step.
        const float step = slideDuration > 0 ? time().unscaledDeltaTime / slideDuration : 1.0f;
        position = target > position ? std::min(target, position + step) : std::max(target, position - step);
    }
    Apply();
}

void Toggle::Apply() {
    if (RectTransform* k = knob.Get()) {
        k->anchorMin.x = k->anchorMax.x = position;
        // Pivot and anchor move together, so the knob's left edge meets the track's left end when
        // off and its right edge the right end when on. An inset of 8 shifts it by +8, 0 and -8 at
        // positions 0, 0.5 and 1.
        k->pivot.x = position;
        k->anchoredPosition.x = knobInset * (1 - 2 * position);
    }
    if (Image* t = track.Get()) t->color = offColor + (onColor - offColor) * position;
}
