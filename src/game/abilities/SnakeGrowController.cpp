/*
 * Switches growing on and off through the player controller's bGrow flag, with a sound on the way
 * in.
 */
#include "game/abilities/SnakeGrowController.h"

#include "game/audio/SFXManager.h"
#include "game/shark/PlayerController.h"

void SnakeGrowController::EnableAbility() {
    if (SFXManager::instance) SFXManager::instance->PlaySnakeRushActivationSound();
    if (controller) controller->bGrow = true;
}

void SnakeGrowController::DisableAbility() {
    if (controller) controller->bGrow = false;
    SnakeAbilityController::DisableAbility();
}

void SnakeGrowController::DeactivateAbility() {
    if (bActive) DisableAbility();  // the charge left is kept
    SnakeAbilityController::DeactivateAbility();
    // Cleared even when the ability was not active, so the flag cannot outlast it.
    if (controller) controller->bGrow = false;
}
