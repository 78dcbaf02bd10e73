#pragma once
// Suction: while it is on a food magnet at the shark pulls the prey round it toward the jaws, with a
// swirl of bubbles at the shark.
#include "game/abilities/SnakeAbilityController.h"

class GameObject;
class ParticleSystem;

class SnakeBlowController : public SnakeAbilityController {
public:
    ParticleSystem* effect = nullptr;            // at the shark
    ParticleSystem* activateEffectUI = nullptr;  // a burst as it starts
    GameObject* magnet = nullptr;                // carries the food magnet; shown only while the ability is on

    void EnableAbility() override;
    void DisableAbility() override;
    void DeactivateAbility() override;
};
