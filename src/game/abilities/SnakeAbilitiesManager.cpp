/*
 * Carrying an ability and having it switched on are separate states here: SetupAbilities and
 * DisableAbilities change the first, TurnOffAbilities the second. Controllers are matched by type,
 * and null entries are skipped.
 */
#include "game/abilities/SnakeAbilitiesManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/SnakeAbilityController.h"

void SnakeAbilitiesManager::SetupAbilities(const std::vector<SnakeAbilities>& abilities) {
    DisableAbilities();
    for (SnakeAbilities a : abilities)
        for (SnakeAbilityController* c : snakeAbilities)
            if (c && c->abilityType == a) c->ActivateAbility();
    // Slots follow the order of snakeAbilities, not of the shark's list: the first carried button
    // sits at -560, the second at -780.
    float y = firstSlotY;
    for (SnakeAbilityController* c : snakeAbilities) {
        RectTransform* slot = c && c->bActivated && c->mainUIElement ? c->mainUIElement->GetComponent<RectTransform>() : nullptr;
        if (!slot) continue;
        slot->anchoredPosition.y = y;
        y -= slotStep;
    }
}

void SnakeAbilitiesManager::DisableAbilities() {
    for (SnakeAbilityController* c : snakeAbilities)
        if (c) c->DeactivateAbility();
}

void SnakeAbilitiesManager::TurnOffAbilities() {
    // Abilities already off are called too, so each one stores its charge.
    for (SnakeAbilityController* c : snakeAbilities)
        if (c) c->DisableAbility();
}

SnakeAbilityController* SnakeAbilitiesManager::Find(SnakeAbilities type) const {
    for (SnakeAbilityController* c : snakeAbilities)
        if (c && c->abilityType == type) return c;
    return nullptr;
}
