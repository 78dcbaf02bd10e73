#pragma once
// A swimmer wandering round where they were laid; the HumanController beside it turns them limp.
#include "game/world/behaviours/WanderingPrey.h"

class GameObject;
class HumanController;

class HumanSwimController final : public WanderingPrey {
public:
    HumanController* humanController = nullptr;
    // foodObj and rb are filled from the object when not set.

    void Wake() override;
    void Advance(float dt, int frames) override;
    void Rest() override;

private:
    Handle<GameObject> humanRoot;  // the human's root as it was on wake
    bool hadRoot = false;
};
