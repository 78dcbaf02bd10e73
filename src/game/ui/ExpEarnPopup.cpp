/*
 * Adds the experience straight to the level score and calls Save after each payment; without a
 * level manager nothing is added.
 */
#include "game/ui/ExpEarnPopup.h"

#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"

void ExpEarnPopup::Credit() {
    GameCore* core = GameCore::instance;
    if (!core || !core->levelManager) return;
    core->levelManager->score += amountAdd;
    core->levelManager->Save();
}

void ExpEarnPopup::PlayArrival() {
    if (SFXManager::instance) SFXManager::instance->PlayDiamondSoundSingle();
}
