#pragma once
// The centre of the game scene: the coin and gem wallets, play time, the prestige multiplier, the
// money multiplier, the price probes, and a reference to every manager of the scene.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class GameObject;
class LevelManager;
class GameAttribute;
class PopupDrawManagerUI;
class SnakeAbilitiesManager;
class PlayerController;
class SnakeRushController;
class SnakeBlowController;
class SnakeLaserController;
class SnakeGrowController;
class VIPBonusController;
class SnakeFireBreathController;
class Runtime2XManager;
class ReturnRewardManager;
class MoneyEarnDrawUI;
class FlyBonusWindow;
class MiniBossFightManager;
class PirateChestBonusWindow;
class BossFightUI;
class SnakenadoUI;
class BossSpawnManager;
class SharksManager;
class SharkShopUI;
class BossFightManager;

// The two wallets the player owns; counters and rewards name the one they show or pay into.
enum class Wallet { Coins = 0, Gems = 1 };

class GameCore : public Component {
public:
    static GameCore* instance;

    // The coin wallet is pulled back into this range each frame.
    static constexpr int kMoneyCap = 2120000000;

    LevelManager* levelManager = nullptr;
    PopupDrawManagerUI* popupDrawManager = nullptr;
    SnakeAbilitiesManager* abilitiesManager = nullptr;
    PlayerController* playerController = nullptr;
    SnakeRushController* snakeRushController = nullptr;
    SnakeBlowController* snakeBlowController = nullptr;
    SnakeLaserController* snakeLaserController = nullptr;
    SnakeGrowController* snakeGrowController = nullptr;
    VIPBonusController* vipBonusController = nullptr;
    SnakeFireBreathController* snakeFireBreathController = nullptr;
    Runtime2XManager* runtime2xMoney = nullptr;
    ReturnRewardManager* returnReward = nullptr;
    MoneyEarnDrawUI* moneyEarnDrawUI = nullptr;
    FlyBonusWindow* flyBonusWindow = nullptr;
    MiniBossFightManager* miniBossFightManager = nullptr;
    PirateChestBonusWindow* pirateChestBonusWindow = nullptr;
    GameAttribute* sizeAttribute = nullptr;
    GameAttribute* speedAttribute = nullptr;
    GameAttribute* strengthAttribute = nullptr;
    BossFightUI* bossFightUI = nullptr;
    SnakenadoUI* sharknadoUI = nullptr;
    BossSpawnManager* bossSpawnManager = nullptr;
    SharksManager* sharksManager = nullptr;
    SharkShopUI* sharkShopUI = nullptr;
    BossFightManager* bossFightManager = nullptr;
    GameObject* mainCanvas = nullptr;

    float multiMoney = 1;
    int money_amount = 0;
    float currentPrestige = 1;
    bool bDeleteSaves = false;
    int sharkID = 0;
    int diamond_amount = 0;
    // Seconds played over all runs. Kept in double precision so it keeps growing after days of play;
    // stored as the float key "TotalPlayedSeconds".
    double globalGameTimer = 0;
    int currentBossID = 0;

    Event<int> OnMoneyUpdate;
    Event<int> OnDiamondUpdate;

    GameCore() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnRemoved() override;
    ~GameCore() override;  // a scene dropped without a word (a crash) still lets go of the instance

    int moneyAmount() const { return money_amount; }
    void SetMoneyAmount(int value);
    int diamondAmount() const { return diamond_amount; }
    void SetDiamondAmount(int value);
    // Credits and debits: the sum is worked out in 64 bits and held inside the int range.
    void AddMoney(int64_t delta);
    void AddDiamonds(int64_t delta);
    int Amount(Wallet wallet) const { return wallet == Wallet::Gems ? diamond_amount : money_amount; }
    void Add(Wallet wallet, int64_t delta);
    Event<int>& OnUpdate(Wallet wallet) { return wallet == Wallet::Gems ? OnDiamondUpdate : OnMoneyUpdate; }

    // A reward paid in pieces that fly to their counter. The whole of it is in the save from the
    // grant on; each landing piece moves from there into the wallet in the same save, so a game
    // killed mid-flight pays what had not landed on its next start, and never pays a piece twice.
    void BeginGrant(Wallet wallet, int64_t amount);
    void LandGrant(Wallet wallet, int64_t piece);
    // What the grants of this wallet still owe (0 when every piece has landed).
    int PendingGrant(Wallet wallet) const { return pendingGrant[Index(wallet)]; }

    void Save();
    void Load();
    void ResetGameStats();

    int GetLowUpgrageAttributePrice() const;
    int GetHighUpgrageAttributePrice() const;

    // Held inside the int range; the shared rule for every amount the game works out in 64 bits.
    static int Saturate(int64_t value);

private:
    static int Index(Wallet wallet) { return wallet == Wallet::Gems ? 1 : 0; }
    void SavePendingGrants();
    void PayPendingGrants();
    int pendingGrant[2] = {0, 0};
    bool pendingStored[2] = {false, false};  // the save holds a pending record for the wallet
};
