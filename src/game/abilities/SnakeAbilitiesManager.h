#pragma once
// Gives the current shark its set of abilities and switches them all off before a change.
#include <vector>

#include "engine/scene/Component.h"
#include "game/abilities/SharkContent.h"

class SnakeAbilityController;

class SnakeAbilitiesManager : public Component {
public:
    std::vector<SnakeAbilityController*> snakeAbilities;  // the built abilities, each of its own kind
    AbilityButtonLook buttonLook;                         // how their HUD buttons move
    SnakeAbilityTagsDataBase tagsDataBase;                // the tag texts of the charge window
    // The carried abilities' buttons stack up the right edge from here, without gaps for the others.
    float firstSlotY = -560, slotStep = 220;

    // The shark carries exactly these from now on (all switched off first by the caller).
    void SetupAbilities(const std::vector<SnakeAbilities>& abilities);
    // None is carried any more.
    void DisableAbilities();
    // Every ability off, its charge stored.
    void TurnOffAbilities();
    SnakeAbilityController* Find(SnakeAbilities type) const;
};
