#pragma once
// An on/off switch: a click flips it, the knob slides across the track over `slideDuration` seconds of
// real time (so it still moves on a paused screen) and the track turns from offColor to onColor.
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerHandler.h"

class Toggle : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    float slideDuration = 0.15f;
    float knobInset = 8;  // reference pixels between the knob and the track's ends
    Handle<Image> track;
    Handle<RectTransform> knob;
    glm::vec4 onColor{0.30f, 0.78f, 0.42f, 1};
    glm::vec4 offColor{0.55f, 0.58f, 0.64f, 1};
    Event<bool> OnValueChanged;

    Toggle() { JoinBeats(Beat::Update); }
    void Start() override { Snap(); }
    void Update() override;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // Where the knob is: 0 at the off end, 1 at the on end.
    float knobPosition() const { return position; }
    // Puts the knob and colour at their resting place at once (a window opening shows no slide).
    void Snap();

    bool Interactable() const override { return interactable; }
    void HandleUp(glm::vec2 screen, bool over) override;

private:
    void Apply();
    bool on = false;
    float position = 0;
};
