#pragma once
// The row of chest slots and the chest window. An eaten chest's icon lands here and becomes a slot;
// tapping a slot opens the window with its coins: a ready chest is taken for free, a locked one by
// the chest reward offer. Each chest pays once, whichever buttons are tapped in whatever order.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class ParticleSystem;
class PirateChestSpawnManager;
class Text;
class VIPChestTimer;

class PirateChestBonusWindow : public Component {
public:
    Button* closeButton = nullptr;
    Button* collect3xButton = nullptr;
    Text* rewardSumText = nullptr;
    int rewardAmount = 0;
    GameObject* window = nullptr;
    GameObject* pirateChestsRoot = nullptr;
    // Builds a slot, asleep, under the root; the window wakes it once its values are set.
    std::function<VIPChestTimer*(GameObject* root)> pirateChestAdded;
    Button* collectFreeReward = nullptr;
    Handle<VIPChestTimer> currentVipChestTimer;
    ParticleSystem* coinBlastEffect = nullptr;
    int currentVIPChestID = -1;
    int maxChests = 4;
    float slotSpacing = 150;  // reference pixels between slots in the row
    GameObject* claimRewardAds = nullptr;
    GameObject* claimFreeReward = nullptr;
    PirateChestSpawnManager* pirateChestSpawnManager = nullptr;
    Text* timerText = nullptr;
    GameObject* timerShow = nullptr;
    GameObject* timerBG = nullptr;
    std::vector<Handle<VIPChestTimer>> boxList;
    Event<> OnCollected;
    Event<> OnWindowOpened;

    PirateChestBonusWindow() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;
    void OnFocusChanged(bool hasFocus) override;

    void AddChestBox();
    void OpenChest(int id);
    void GivePlayerAdsRewardBonus();
    void CollectFree();
    void CloseWindow();
    void Save();
    bool windowShown() const;

private:
    void LoadSlots();
    VIPChestTimer* MakeSlot();
    void Listen(VIPChestTimer* slot);
    void Layout();
    void ShowWindow();
    Routine ShowRoutine();
    // Pays the selected chest and removes its slot; nothing when no chest is selected.
    void PayOut();
    VIPChestTimer* Selected() const;
    std::vector<Subscription> slotClicks;
    Subscription arrived, closeTap, offerTap, freeTap;
    int storedCount = 0;  // slots listed in the save
};
