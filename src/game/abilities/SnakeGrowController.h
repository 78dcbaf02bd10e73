#pragma once
// Grow: while it is on the shark's size multiplier eases toward the player shark's
// `reqGlobalSnakeSize` (a bigger model and a bigger bite); off, it eases back to 1, three times as fast.
#include "game/abilities/SnakeAbilityController.h"

class PlayerController;

class SnakeGrowController : public SnakeAbilityController {
public:
    PlayerController* controller = nullptr;

    void EnableAbility() override;
    void DisableAbility() override;
    void DeactivateAbility() override;
};
