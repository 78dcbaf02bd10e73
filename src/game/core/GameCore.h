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

    void Save();
    void Load();
    void ResetGameStats();

    int GetLowUpgrageAttributePrice() const;
    int GetHighUpgrageAttributePrice() const;

    // Held inside the int range; the shared rule for every amount the game works out in 64 bits.
    static int Saturate(int64_t value);
};
