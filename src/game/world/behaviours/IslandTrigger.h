#pragma once
// An island: sea prey laid inside it is cleared away (a mini-boss swimming through is not, nor a
// flyer passing over), and the swimmable area keeps out of it.
#include "engine/scene/Component.h"

class Collider;

class IslandTrigger : public Component {
public:
    float radius = 5;  // how far round its centre the land reaches on the water

    IslandTrigger() { JoinBeats(Beat::TriggerEnter); }
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
};
