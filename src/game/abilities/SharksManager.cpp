/*
 * Selection runs through SelectPosition, whether it comes from the stored number at Wake or from a
 * switch. It turns the abilities off, swaps the visible model, passes the model's links on, stores
 * the new position and publishes it to GameCore. SwitchShark wraps the same path in a timed dive,
 * with bExe keeping a second dive from starting before the first is over.
 */
#include "game/abilities/SharksManager.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/abilities/ShopSnakeID.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/abilities/SnakeProperties.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

void SharksManager::Wake() {
    const int stored = engine().store->GetInt(kSelectedKey);
    // A stored choice with no model behind it (an old save, a hand-edited key) plays the white shark,
    // and every reader of the choice sees the white shark too.
    if (stored < 0 || stored >= static_cast<int>(sharksList.size()) || !sharksList[stored]) {
        Log::Warning("sharks: stored %s %d matches no shark; playing the white shark", kSelectedKey, stored);
        SelectPosition(0, false);
        return;
    }
    // The stored number has served as an index so far and is now looked up as a shark ID; both
    // name the same model while each ID equals its position.
    const int position = PositionOf(static_cast<SnakeIDsEnum>(stored));
    SelectPosition(position < 0 ? 0 : position, false);
}

void SharksManager::Start() {
    if (SFXManager::instance) SFXManager::instance->PlayUpgradeSound();
}

// With two models of one shark the later one wins, since the loop does not stop at a match.
int SharksManager::PositionOf(SnakeIDsEnum snake) const {
    int found = -1;
    for (size_t i = 0; i < sharksList.size(); i++)
        if (sharksList[i] && sharksList[i]->snakeID == snake) found = static_cast<int>(i);
    return found;
}

void SharksManager::SelectShark(SnakeIDsEnum snake) {
    const int position = PositionOf(snake);
    if (position < 0) Log::Warning("sharks: no model of shark %d; playing the white shark", static_cast<int>(snake));
    SelectPosition(position < 0 ? 0 : position);
}

void SharksManager::SelectPosition(int position, bool withSound) {
    // This must come before SetupAbilities: switching off stores each charge and ends running
    // effects while the old shark is still current.
    if (abilitiesManager) abilitiesManager->TurnOffAbilities();
    if (sharksList.empty() || !sharksList[position]) {
        Log::Warning("sharks: no shark models to show");
        return;
    }
    ShopSnakeID* model = sharksList[position];
    // Hiding comes before showing, so choosing the current shark again still leaves it visible.
    if (currentShark) currentShark->SetActive(false);
    const SharkData* record = snakeDataBase.GetSnakeData(static_cast<int>(model->snakeID));
    // A model without a catalogue record gets an empty list and so carries no abilities.
    if (abilitiesManager) abilitiesManager->SetupAbilities(record ? record->abilities : std::vector<SnakeAbilities>{});
    const SnakePropertiesLinker* linker = model->gameObject->GetComponent<SnakePropertiesLinker>();
    if (snakeProperties && linker) snakeProperties->SetupProperties(*linker);
    currentShark = model->gameObject;
    currentShark->SetActive(true);
    currentAnimator = linker ? linker->animator : nullptr;
    currentSharkID = position;
    engine().store->SetInt(kSelectedKey, position);
    if (withSound && SFXManager::instance) SFXManager::instance->PlayUpgradeSound();
    if (GameCore::instance) GameCore::instance->sharkID = position;
    // A model without an animator leaves the player with the one it had.
    if (PlayerController::instance && currentAnimator) PlayerController::instance->animator = currentAnimator;
}

void SharksManager::SwitchShark(SnakeIDsEnum snake) {
    if (bExe) return;
    StartRoutine(SwitchRoutine(snake));
}

Routine SharksManager::SwitchRoutine(SnakeIDsEnum snake) {
    bExe = true;
    // The resting place is read once, before the dive. A second dive started now would take a
    // lowered position as home, which bExe prevents.
    const glm::vec3 home = rootShark ? rootShark->transform.localPosition() : glm::vec3(0);
    // The new shark's buttons come at once; the old model still shows while it sinks.
    const int position = PositionOf(snake);
    const SharkData* record = snakeDataBase.GetSnakeData(static_cast<int>(snake));
    if (abilitiesManager && position >= 0) abilitiesManager->SetupAbilities(record ? record->abilities : std::vector<SnakeAbilities>{});
    // With the defaults, a root at height 0 sinks to -20 in 0.5 s, the models swap there, and it
    // is back after 1 s.
    if (rootShark) Tween::MoveLocal(rootShark, home - glm::vec3(0, switchDepth, 0), switchSeconds);
    co_await WaitSeconds(switchSeconds);
    SelectShark(snake);
    if (rootShark) Tween::MoveLocal(rootShark, home, switchSeconds);
    co_await WaitSeconds(switchSeconds);
    // Sets the exact resting place, so no remainder of the movement carries over into the next
    // switch.
    if (rootShark) rootShark->transform.SetLocalPosition(home);
    bExe = false;
}
