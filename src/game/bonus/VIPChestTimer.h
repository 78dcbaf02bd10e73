#pragma once
// One chest slot of the row: a chest locked for a while, counting down, then ready to open.
// Its seconds, the moment they were counted and its reward are kept in the save under its id.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Text;

class VIPChestTimer : public Component {
public:
    int currentChestID = 0;
    float timer = 0;
    int rewardAmount = 0;
    bool bReloading = false;
    float lockSeconds = 240;
    // The reward is the cheapest upgrade times a whole number drawn from [rewardMin, rewardMaxExclusive).
    int rewardMin = 6, rewardMaxExclusive = 9;
    Button* buttonChest = nullptr;
    Event<int> OnClick;
    Text* timerText = nullptr;
    GameObject* timerShow = nullptr;
    GameObject* ReadyToOpenIcon = nullptr;

    VIPChestTimer() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
    void OnFocusChanged(bool hasFocus) override;

    void LoadVipChestStat(int id);
    void SetupTimer();
    void EnableReloading();
    void DisableReloading();
    // Writes the seconds left, the moment and the reward under the slot's id.
    void StoreStat();
    void ClearData();
    std::string GetTime() const;

    static std::string TimerKey(int id) { return "VipChestTimer" + std::to_string(id); }
    static std::string LastEnterKey(int id) { return "VipChestLastEnter" + std::to_string(id); }
    static std::string RewardKey(int id) { return "VipChestRewardAmount" + std::to_string(id); }

private:
    // Seconds since the stored moment of this slot, never below 0 (a clock set back waits no longer).
    double ElapsedSinceStored();
    Subscription clicked;
};
