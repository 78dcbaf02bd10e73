#pragma once
// A pressable widget. A click is a finger going down and coming up on the same button; the target
// graphic (the Graphic on this object unless set) is tinted while pressed or when not interactable.
// A button that is not interactable still takes the touch, so nothing behind it reacts.
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPointerHandler.h"

class Button : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    glm::vec4 normalTint{1, 1, 1, 1};
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledTint{0.62f, 0.62f, 0.62f, 0.7f};
    Event<> OnPointerDown;
    Event<> OnPointerUp;
    Event<> OnClick;

    Button() { JoinBeats(Beat::Update); }
    void Update() override { ApplyTint(); }

    bool isPressed() const { return pressed; }

    bool Interactable() const override { return interactable; }
    void HandleDown(glm::vec2 screen) override;
    void HandleUp(glm::vec2 screen, bool over) override;

private:
    void ApplyTint();
    bool pressed = false;
    Handle<Graphic> ownGraphic;  // the graphic on this object, when no target is set
};
