/*
 * Starts and ends the rush by switching the trail, the effect, the sound and two values on the
 * player controller together. Every link is optional and tested on its own, so a missing one drops
 * only its own part.
 */
#include "game/abilities/SnakeRushController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/abilities/SnakeProperties.h"
#include "game/audio/SFXManager.h"
#include "game/shark/PlayerController.h"

void SnakeRushController::EnableAbility() {
    if (speedTrail) speedTrail->Play();
    if (SFXManager::instance) SFXManager::instance->PlaySnakeRushActivationSound();
    if (snakeProperties && snakeProperties->snakeTrail) snakeProperties->snakeTrail->SetActive(true);
    if (controller) {
        controller->bRush = true;
        controller->pointerSpeedMultiplier = rushSpeedMultiplier;
    }
    if (effect) effect->Play();
}

void SnakeRushController::DisableAbility() {
    if (speedTrail) speedTrail->Pause();
    SnakeAbilityController::DisableAbility();
    if (snakeProperties && snakeProperties->snakeTrail) snakeProperties->snakeTrail->SetActive(false);
    if (controller) {
        controller->bRush = false;
        // Goes back to 1, not to a saved value, so a multiplier in place before the rush is not
        // restored.
        controller->pointerSpeedMultiplier = 1;
    }
    if (effect) effect->Stop();
}
