#pragma once
// The rush: while it is on the shark swims twice as fast, its swimming beats three times as fast, the
// camera widens and the active model's speed trail shows.
#include "game/abilities/SnakeAbilityController.h"

class ParticleSystem;
class PlayerController;
class SnakeProperties;

class SnakeRushController : public SnakeAbilityController {
public:
    ParticleSystem* effect = nullptr;      // played round the shark during the rush
    ParticleSystem* speedTrail = nullptr;  // paused, not cleared, when the rush ends
    PlayerController* controller = nullptr;
    SnakeProperties* snakeProperties = nullptr;  // the active model's trail
    float rushSpeedMultiplier = 2;

    void EnableAbility() override;
    void DisableAbility() override;
};
