#pragma once
// The laser eye: two beams, one from each eye of the active model, for as long as the ability is on.
#include "game/abilities/SnakeAbilityController.h"

class PlayerController;
class SnakeLaser;

class SnakeLaserController : public SnakeAbilityController {
public:
    SnakeLaser* snakeLaserLeft = nullptr;
    SnakeLaser* snakeLaserRight = nullptr;
    PlayerController* controller = nullptr;

    void EnableAbility() override;
    void DisableAbility() override;
    void DeactivateAbility() override;

    int Eaten() const;  // prey both beams ate
    int Hits() const;   // damage ticks both beams dealt to mini-bosses
};
