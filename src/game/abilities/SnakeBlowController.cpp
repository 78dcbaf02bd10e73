/*
 * Adds sound, particles and the magnet to the shared charge logic; the base decides when they
 * start and stop.
 */
#include "game/abilities/SnakeBlowController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SFXManager.h"

void SnakeBlowController::EnableAbility() {
    if (activateEffectUI) activateEffectUI->Play();
    if (SFXManager::instance) SFXManager::instance->StartPlaySnakeblow();
    if (effect) effect->Play();
    if (magnet) magnet->SetActive(true);
}

// Can run while the ability is already off, as when every ability is turned off before a shark
// change, so each stop must bear repeating.
void SnakeBlowController::DisableAbility() {
    if (activateEffectUI) activateEffectUI->Stop();
    if (SFXManager::instance) SFXManager::instance->StopPlaySnakeblow();
    SnakeAbilityController::DisableAbility();
    if (effect) effect->Stop();
    if (magnet) magnet->SetActive(false);
}

void SnakeBlowController::DeactivateAbility() {
    // The base call below clears only bActivated, so a running ability has to be switched off
    // here.
    if (bActive) DisableAbility();  // the magnet never outlives the shark that carries it
    SnakeAbilityController::DeactivateAbility();
}
