#pragma once
// A fish wandering round where it was laid until the shark knocks it (then physics takes over) or
// eats it.
#include "engine/core/Event.h"
#include "game/world/behaviours/WanderingPrey.h"

class FishSwimController final : public WanderingPrey {
public:
    void Wake() override;
    void Advance(float dt, int frames) override;

    void OnSharkDamage();

private:
    Subscription hit;  // ends with the fish
};
