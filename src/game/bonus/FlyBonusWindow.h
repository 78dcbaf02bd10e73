#pragma once
// The flying-bonus window: shows a caught flying bonus's coins and offers thirty times as many.
// Closing pays the shown coins, the offer pays thirty times them; either way once per showing.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Text;

class FlyBonusWindow : public Component {
public:
    Button* closeButton = nullptr;
    Button* collect3xButton = nullptr;
    Text* rewardSumText = nullptr;
    Text* potentialSumReward = nullptr;
    int rewardAmount = 0;
    GameObject* window = nullptr;
    static constexpr int kOfferMultiplier = 30;

    void Start() override;

    void ShowWindow(int reward);
    void OnCloseWindowButtonClick();
    void OnCollectRewardBonusButtonClick();
    void GivePlayerAdsRewardBonus();
    // What the offer pays for a reward: thirty times it, worked out in 64 bits and held in the int range.
    static int OfferAmount(int reward);

private:
    Routine ShowRoutine();
    void Pay(int amount);
    bool bShown = false;  // a showing not yet paid
    Subscription closeTap, offerTap;
};
