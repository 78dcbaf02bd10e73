/*
 * Runs the two eye beams as one ability, switching each beam that is set together with the player
 * controller's bLaser flag. The beams do the casting and keep their own totals. Eaten and Hits add
 * those totals up when asked, so no count is stored here.
 */
#include "game/abilities/SnakeLaserController.h"

#include "game/abilities/SnakeLaser.h"
#include "game/audio/SFXManager.h"
#include "game/shark/PlayerController.h"

void SnakeLaserController::EnableAbility() {
    for (SnakeLaser* beam : {snakeLaserLeft, snakeLaserRight})
        if (beam) beam->EnablePrepare();
    if (SFXManager::instance) SFXManager::instance->PlaySnakeRushActivationSound();
    if (controller) controller->bLaser = true;
}

void SnakeLaserController::DisableAbility() {
    for (SnakeLaser* beam : {snakeLaserLeft, snakeLaserRight})
        if (beam) beam->DisablePrepare();
    SnakeAbilityController::DisableAbility();
    if (controller) controller->bLaser = false;
}

void SnakeLaserController::DeactivateAbility() {
    // A shark that no longer carries the eyes stops firing at once, and what was left of the charge is kept.
    if (bActive) DisableAbility();
    SnakeAbilityController::DeactivateAbility();
    // Covers a beam left on while the ability itself was not active; after the DisableAbility
    // above it is only a repeat.
    for (SnakeLaser* beam : {snakeLaserLeft, snakeLaserRight})
        if (beam) beam->DisablePrepare();
    if (controller) controller->bLaser = false;
}

int SnakeLaserController::Eaten() const {
    // A beam that is not set counts as 0.
    return (snakeLaserLeft ? snakeLaserLeft->eaten : 0) + (snakeLaserRight ? snakeLaserRight->eaten : 0);
}

int SnakeLaserController::Hits() const {
    return (snakeLaserLeft ? snakeLaserLeft->boss.hits : 0) + (snakeLaserRight ? snakeLaserRight->boss.hits : 0);
}
