#pragma once
// A spark of experience from a reward burst: flies to the level bar and adds to the score on arrival.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class ExpEarnPopup : public Component {
public:
    glm::vec2 point{0, 0};  // the counter, in popup coordinates (CanvasPoint.h)
    float flySpeed = 1;     // acceleration: speed gained per second
    float f = 0;            // the current speed
    float amountAdd = 0;

    void Update() override;
    void OnFocusChanged(bool hasFocus) override {
        if (!hasFocus) Settle();
    }
    void OnQuit() override { Settle(); }
    // Credits now if still on the way (the app is leaving); arriving later pays nothing more.
    void Settle();

private:
    void Arrive();
    void Credit();
    bool arrived = false;
    bool settled = false;  // paid early by Settle
};
