#include "game/abilities/SnakeFireBreathController.h"

#include "game/abilities/SnakeFireBreath.h"
#include "game/audio/SFXManager.h"

void SnakeFireBreathController::EnableAbility() {
    bActive = true;
    if (fireBreath) fireBreath->Activate();
    if (SFXManager::instance) SFXManager::instance->PlaySnakeRushActivationSound();
}

void SnakeFireBreathController::DisableAbility() {
    if (fireBreath) fireBreath->Deactivate();
    SnakeAbilityController::DisableAbility();
}

void SnakeFireBreathController::DeactivateAbility() {
    // A shark that no longer carries the flame stops it at once, and what was left of the charge is kept.
    if (bActive) DisableAbility();
    SnakeAbilityController::DeactivateAbility();
    if (fireBreath) fireBreath->Deactivate();
}
