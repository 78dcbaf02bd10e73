#pragma once
// Starts the game load for a returning player, who has nothing left to answer.
#include "engine/scene/Component.h"
#include "game/core/ABTestManager.h"

class StartupAutoLoad : public Component {
public:
    ABTestManager* manager = nullptr;
    void Start() override {
        if (manager) manager->LoadGame();
    }
};
