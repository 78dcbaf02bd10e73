#pragma once
// A gem of a reward burst: speeds up towards the gem counter and credits its gems on arrival.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class DiamondEarnPopup : public Component {
public:
    glm::vec2 point{0, 0};  // the counter, in popup coordinates (CanvasPoint.h)
    float flySpeed = 1;     // acceleration: speed gained per second
    float f = 0;            // the current speed
    int amountAdd = 0;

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
