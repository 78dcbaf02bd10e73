#include "game/core/GameAttribute.h"

#include <climits>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"

void GameAttribute::Wake() {
    upgradeAmount = 1;
    Load();
}

int GameAttribute::CalculatePriceToUpgrade() const {
    const double value = std::nearbyint(static_cast<double>(priceCurve.Evaluate(static_cast<float>(currentLvl))));
    if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
    if (value < static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

void GameAttribute::UpdateStats() { currentPrice = CalculatePriceToUpgrade(); }

void GameAttribute::Load() {
    currentLvl = engine().store->GetInt(attributeName);
    isLoaded = true;
    UpdateStats();
}

void GameAttribute::Save() { engine().store->SetInt(attributeName, currentLvl); }

void GameAttribute::ResetLevel(int lvl) {
    currentLvl = lvl;
    Save();
}
