#pragma once
// What a widget that reacts to the finger implements beside Component (buttons, sliders, toggles, or
// a game's own). The UI system finds it on the touched object or the nearest parent that has one.
#include <glm/vec2.hpp>

class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual bool Interactable() const = 0;
    virtual void HandleDown(glm::vec2 /*screen*/) {}
    virtual void HandleDrag(glm::vec2 /*screen*/) {}
    // `over`: the finger came up on this same widget, which makes it a click.
    virtual void HandleUp(glm::vec2 /*screen*/, bool /*over*/) {}
};
