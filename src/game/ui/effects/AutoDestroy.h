#pragma once
// An effect that removes its own object `delay` seconds of game time after it starts.
#include "engine/scene/Component.h"

class AutoDestroy : public Component {
public:
    float delay = 1;
    void Start() override;
};
