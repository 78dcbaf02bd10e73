#pragma once
// The fire breath: a flame from the jaws for as long as the ability is on.
#include "game/abilities/SnakeAbilityController.h"

class SnakeFireBreath;

class SnakeFireBreathController : public SnakeAbilityController {
public:
    SnakeFireBreath* fireBreath = nullptr;

    void EnableAbility() override;
    void DisableAbility() override;
    void DeactivateAbility() override;
};
