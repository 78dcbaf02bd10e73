#pragma once
// A particle burst per attribute each time it is upgraded.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class ParticleSystem;

class UpgradeEffectManager : public Component {
public:
    ParticleSystem* sizeEffect = nullptr;
    ParticleSystem* speedEffect = nullptr;
    ParticleSystem* strengthEffect = nullptr;

    void Wake() override;

private:
    Subscription sizeUp, speedUp, strengthUp;
};
