#include "game/abilities/SnakeAbilitiesManager.h"

#include "game/abilities/SnakeAbilityController.h"

void SnakeAbilitiesManager::SetupAbilities(const std::vector<SnakeAbilities>& abilities) {
    DisableAbilities();
    for (SnakeAbilities a : abilities)
        for (SnakeAbilityController* c : snakeAbilities)
            if (c && c->abilityType == a) c->ActivateAbility();
}

void SnakeAbilitiesManager::DisableAbilities() {
    for (SnakeAbilityController* c : snakeAbilities)
        if (c) c->DeactivateAbility();
}

void SnakeAbilitiesManager::TurnOffAbilities() {
    for (SnakeAbilityController* c : snakeAbilities)
        if (c) c->DisableAbility();
}

SnakeAbilityController* SnakeAbilitiesManager::Find(SnakeAbilities type) const {
    for (SnakeAbilityController* c : snakeAbilities)
        if (c && c->abilityType == type) return c;
    return nullptr;
}
