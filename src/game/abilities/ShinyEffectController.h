#pragma once
// A glint that sweeps across the shop button every few seconds while a new shark can be bought.
#include "engine/scene/Component.h"

class RectTransform;

class ShinyEffectController : public Component {
public:
    RectTransform* shinyEffect = nullptr;  // the glint, moved across the button by the factor
    float travel = 150;                    // reference pixels from one side to the other
    bool bExec = false;                    // a sweep is running
    float beamSpeed = 4;
    float delay = 2;                       // seconds between sweeps
    float t = 0;
    float factor = 0;                      // 0 at the left edge, 1 at the right

    ShinyEffectController() { JoinBeats(Beat::Update); }
    void Wake() override { Place(); }
    void Update() override;

private:
    void Place();
};
