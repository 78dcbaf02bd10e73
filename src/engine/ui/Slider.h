#pragma once
// A horizontal value picker: the finger sets the value where it presses and drags along the slider's
// rect. The fill (its right anchor) and the handle (both anchors) follow the value.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerHandler.h"

class Slider : public Component, public UiPointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Event<float> OnValueChanged;

    void Start() override { UpdateVisuals(); }

    float value() const { return current; }
    // Clamped to min..max (and rounded with wholeNumbers); raises OnValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    bool Interactable() const override { return interactable; }
    void HandleDown(glm::vec2 screen) override { SetFromScreen(screen); }
    void HandleDrag(glm::vec2 screen) override { SetFromScreen(screen); }

private:
    float Clamp(float v) const;
    void SetFromScreen(glm::vec2 screen);
    void UpdateVisuals();
    float current = 0;
};
