#include "game/core/GameCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameAttribute.h"
#include "game/core/LevelManager.h"

GameCore* GameCore::instance = nullptr;

int GameCore::Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

void GameCore::Wake() {
    instance = this;
    KeyValueStore& store = *engine().store;
    if (bDeleteSaves) store.DeleteAll();
    else Load();
    currentPrestige = store.GetFloat("Prestige");
    if (!(currentPrestige >= 1)) {  // also catches a stored NaN
        currentPrestige = 1;
        store.SetFloat("Prestige", 1);
    }
    if (store.GetInt("bResetPrestige") == 1) {
        ResetGameStats();
        store.SetInt("bResetPrestige", 0);
    }
}

void GameCore::Start() { engine().time.targetFrameRate = 120; }

void GameCore::Update() {
    globalGameTimer += time().deltaTime;
    // Written straight to the field: no event and no save; the next save stores the clamped value.
    if (money_amount < -1) money_amount = 0;
    else if (money_amount >= kMoneyCap) money_amount = kMoneyCap;
}

void GameCore::OnRemoved() {
    if (instance == this) instance = nullptr;
}

GameCore::~GameCore() {
    if (instance == this) instance = nullptr;
}

void GameCore::SetMoneyAmount(int value) {
    money_amount = value;
    OnMoneyUpdate.Invoke(value);
    Save();
}

void GameCore::SetDiamondAmount(int value) {
    diamond_amount = value;
    OnDiamondUpdate.Invoke(value);
    Save();
}

void GameCore::AddMoney(int64_t delta) { SetMoneyAmount(Saturate(static_cast<int64_t>(money_amount) + delta)); }

void GameCore::AddDiamonds(int64_t delta) {
    SetDiamondAmount(Saturate(static_cast<int64_t>(diamond_amount) + delta));
}

void GameCore::Save() {
    // Saved on every change of a wallet: the keys are made once, not at every coin.
    static const std::string kPlayedKey = "TotalPlayedSeconds", kMoneyKey = "money", kDiamondsKey = "diamonds";
    KeyValueStore& store = *engine().store;
    store.SetFloat(kPlayedKey, static_cast<float>(globalGameTimer));
    store.SetInt(kMoneyKey, money_amount);
    store.SetInt(kDiamondsKey, diamond_amount);
}

void GameCore::Load() {
    KeyValueStore& store = *engine().store;
    globalGameTimer = store.GetFloat("TotalPlayedSeconds");
    money_amount = store.GetInt("money");
    diamond_amount = store.GetInt("diamonds");
}

void GameCore::ResetGameStats() {
    for (GameAttribute* a : {sizeAttribute, strengthAttribute, speedAttribute})
        if (a) a->ResetLevel(0);
    if (levelManager) {
        // The reset may run before the level manager has woken: load first so its score is kept.
        if (!levelManager->isLoaded) levelManager->Load();
        levelManager->currentLVL = 0;
        levelManager->Save();
    }
    SetMoneyAmount(0);
    Save();
}

namespace {
// The probes pass the price through single precision; INT_MAX becomes 2^31 there, so hold it in range.
int ThroughFloat(int price) {
    return GameCore::Saturate(static_cast<int64_t>(std::nearbyint(static_cast<double>(static_cast<float>(price)))));
}
}  // namespace

int GameCore::GetLowUpgrageAttributePrice() const {
    int best = INT_MAX;
    bool any = false;
    for (GameAttribute* a : {sizeAttribute, speedAttribute, strengthAttribute})
        if (a) {
            best = std::min(best, a->CalculatePriceToUpgrade());
            any = true;
        }
    return any ? ThroughFloat(best) : 0;
}

int GameCore::GetHighUpgrageAttributePrice() const {
    int best = INT_MIN;
    bool any = false;
    for (GameAttribute* a : {sizeAttribute, speedAttribute, strengthAttribute})
        if (a) {
            best = std::max(best, a->CalculatePriceToUpgrade());
            any = true;
        }
    return any ? ThroughFloat(best) : 0;
}
