#pragma once
// A gentle heartbeat on a widget that wants a tap (the level-up button).
#include "engine/scene/Component.h"

class PulseScale : public Component {
public:
    float amount = 0.07f;  // share of the size gained at the top of a beat
    float speed = 5;       // radians per second

    PulseScale() { JoinBeats(Beat::Update); }
    void OnEnable() override { phase = 0; }
    void Update() override;

private:
    float phase = 0;
};
