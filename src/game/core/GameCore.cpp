#include "game/core/GameCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameAttribute.h"
#include "game/core/LevelManager.h"

GameCore* GameCore::instance = nullptr;

namespace {
const std::string kPendingKeys[2] = {"PendingMoney", "PendingDiamonds"};
const char* const kWalletNames[2] = {"coins", "gems"};
}  // namespace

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
    // Written straight to the field with no save (the next save stores the clamped value), but the
    // counters hear it, so they never show more than the wallet holds.
    const int before = money_amount;
    if (money_amount < -1) money_amount = 0;
    else if (money_amount >= kMoneyCap) money_amount = kMoneyCap;
    if (money_amount != before) OnMoneyUpdate.Invoke(money_amount);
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

void GameCore::Add(Wallet wallet, int64_t delta) {
    if (wallet == Wallet::Gems) AddDiamonds(delta);
    else AddMoney(delta);
}

void GameCore::BeginGrant(Wallet wallet, int64_t amount) {
    if (amount <= 0) return;
    int& owed = pendingGrant[Index(wallet)];
    owed = Saturate(static_cast<int64_t>(owed) + amount);
    SavePendingGrants();
}

void GameCore::LandGrant(Wallet wallet, int64_t piece) {
    int& owed = pendingGrant[Index(wallet)];
    // A piece no grant recorded (or one past an owed sum held at the int cap) still pays.
    if (piece > 0) owed = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(owed) - piece));
    Add(wallet, piece);  // its save writes the smaller owed sum with the larger wallet
}

void GameCore::SavePendingGrants() {
    KeyValueStore& store = *engine().store;
    for (int i = 0; i < 2; i++) {
        if (pendingGrant[i] > 0) store.SetInt(kPendingKeys[i], pendingGrant[i]);
        else if (pendingStored[i]) store.DeleteKey(kPendingKeys[i]);
        pendingStored[i] = pendingGrant[i] > 0;
    }
}

void GameCore::PayPendingGrants() {
    KeyValueStore& store = *engine().store;
    bool paid = false;
    for (int i = 0; i < 2; i++) {
        pendingGrant[i] = 0;
        pendingStored[i] = store.HasKey(kPendingKeys[i]);
        if (!pendingStored[i]) continue;
        const int owed = store.GetInt(kPendingKeys[i]);
        if (owed > 0) {
            int& wallet = i == 1 ? diamond_amount : money_amount;
            wallet = Saturate(static_cast<int64_t>(wallet) + owed);
            Log::Info("wallet: paid %d %s of a reward still on its way when the game stopped", owed, kWalletNames[i]);
        } else {
            Log::Warning("wallet: the pending %s record holds %d; dropped", kWalletNames[i], owed);
        }
        paid = true;
    }
    // The wallets and the cleared records go into the same save.
    if (paid) Save();
}

void GameCore::Save() {
    // Saved on every change of a wallet: the keys are made once, not at every coin.
    static const std::string kPlayedKey = "TotalPlayedSeconds", kMoneyKey = "money", kDiamondsKey = "diamonds";
    KeyValueStore& store = *engine().store;
    store.SetFloat(kPlayedKey, static_cast<float>(globalGameTimer));
    store.SetInt(kMoneyKey, money_amount);
    store.SetInt(kDiamondsKey, diamond_amount);
    SavePendingGrants();
}

void GameCore::Load() {
    KeyValueStore& store = *engine().store;
    globalGameTimer = store.GetFloat("TotalPlayedSeconds");
    money_amount = store.GetInt("money");
    diamond_amount = store.GetInt("diamonds");
    PayPendingGrants();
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
