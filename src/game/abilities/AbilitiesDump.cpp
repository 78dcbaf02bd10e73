/*
 * Fills the "abilities" and "sharks" entries of a JSON dump from the live managers and the saved
 * store. The abilities go in first and are then extended inside the dump; the sharks come last,
 * since that entry is left out when there is no sharksManager.
 */
#include "game/abilities/AbilitiesDump.h"

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/abilities/MoreAbilitiesDump.h"
#include "game/abilities/SharkShopUI.h"
#include "game/abilities/SharksManager.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/abilities/SnakeAbilityController.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

using nlohmann::json;

void DumpSharks(const GameCore& core, json& dump) {
    // Starts as an object so that having no manager gives {} and not null; `owned` starts as an
    // array for the same reason.
    json abilities = json::object();
    if (core.abilitiesManager)
        for (const SnakeAbilityController* a : core.abilitiesManager->snakeAbilities)
            abilities[AbilityName(a->abilityType)] = json{{"seconds", a->seconds},         {"on", a->bActive},
                                                          {"carried", a->bActivated},     {"empty", a->bEmpty},
                                                          {"recharging", a->bRecharing},  {"rechargeLeft", a->rechargeTimer}};
    // This stores a copy, so the additions below must go to dump["abilities"], not to the local.
    dump["abilities"] = abilities;
    DumpAbilityReach(core, dump["abilities"]);
    if (PlayerController* p = PlayerController::instance)
        dump["abilities"]["speedMultiplier"] = p->pointerSpeedMultiplier;
    if (!core.sharksManager) return;
    json owned = json::array();
    for (const SharkData& s : core.sharksManager->snakeDataBase.sharks)
        if (core.engine().store->GetInt(SharkShopUI::OwnedKey(static_cast<int>(s.snakeID))) == 1) owned.push_back(static_cast<int>(s.snakeID));
    dump["sharks"] = json{{"owned", owned}, {"selected", core.sharksManager->currentSharkID}, {"sharkID", core.sharkID},
                          {"switching", core.sharksManager->bExe}};
}
