#include "game/core/LevelManager.h"

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"

void LevelManager::Save() {
    engine().store->SetInt("LVL", currentLVL);
    engine().store->SetFloat("LVL_SCORE", score);
}

void LevelManager::Load() {
    currentLVL = engine().store->GetInt("LVL");
    score = engine().store->GetFloat("LVL_SCORE");
    scoreToNextLvlUp = Threshold(currentLVL);
    isLoaded = true;
}
