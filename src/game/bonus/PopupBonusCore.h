#pragma once
// The base of the bonus popups that take turns on the HUD (the VIP coins and the sharknado offer):
// each reports when the player closed or took it, and when it went away by itself or was hidden.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class PopupBonusCore : public Component {
public:
    Event<> OnPopupClosed;  // the player closed the bonus or took it
    Event<> OnPopupEnded;   // it went away unpressed, was hidden, or (the sharknado) ran out

    virtual void OnBonusClosed() {
        if (OnPopupClosed.HasSubscribers()) OnPopupClosed.Invoke();
    }
    virtual void OnBonusEnded() {
        if (OnPopupEnded.HasSubscribers()) OnPopupEnded.Invoke();
    }
    // Puts the popup button up; the base has none.
    virtual void Activate() {}
};
