#pragma once
// The base of the bonus popups that take turns on the HUD (the VIP coins and the sharknado offer):
// each reports when the player closed or took it, and when it went away by itself or was hidden.
// Both have a pulsing button that stays up for ten seconds; the base keeps that button.
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class RectTransform;

class PopupBonusCore : public Component {
public:
    float timerToPress = 0;            // seconds since the popup button came up
    glm::vec2 defaultScale{1, 1};      // the button's resting scale, taken when it wakes
    glm::vec2 punchScale{0.8f, 0.8f};  // 0.8 of that: the far end of the pulse
    float punchSpeed = 1.5f;
    GameObject* activateButton = nullptr;  // the popup button
    RectTransform* buttonTransform = nullptr;
    Event<> OnPopupClosed;  // the player closed the bonus or took it
    Event<> OnPopupEnded;   // it went away unpressed, was hidden, or (the sharknado) ran out

    virtual void OnBonusClosed();
    virtual void OnBonusEnded();
    // Puts the popup button up; the base has none.
    virtual void Activate() {}

protected:
    // Takes the button's resting scale and hides it.
    void TakeRestingScale();
    // One frame of the button's countdown: adds the frame's time, sets the ring's fill to the time
    // left and pulses the button. True once its ten seconds are up.
    bool CountDown(class Image* ring);
    // The button goes away and its countdown starts over.
    void PutButtonAway();
    void Wire(Button* button, Subscription& tap, std::function<void()> action);
};
