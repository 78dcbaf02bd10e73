#pragma once
// The fight screen: a 20-second countdown, the attack-speed bar and a tapping hand, and the two
// windows that end a fight: the reward window after a win, the lose window when time runs out.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BossBoat;
class Button;
class GameObject;
class Image;
class PlayerController;
class RectTransform;
class Text;

class BossFightUI : public Component {
public:
    Image* attackSpeedBar = nullptr;
    Image* hand = nullptr;
    glm::vec4 hold{1, 1, 1, 1}, rel{1, 1, 1, 0.75f};
    glm::vec2 normScale{150, 150}, holdScale{120, 120};
    Handle<BossBoat> currentBoss;
    GameObject* bossFightCanvas = nullptr;
    GameObject* timerObject = nullptr;
    Text* timerText = nullptr;
    float timer = 0;
    PlayerController* playerController = nullptr;
    GameObject* rewardWindow = nullptr;
    Text* rewardText = nullptr;        // the plain reward
    Text* offerRewardText = nullptr;   // the offer's reward
    Button* collectRewardButton = nullptr;
    Button* closeWindowButton = nullptr;
    GameObject* loseWindow = nullptr;
    Button* closeLoseWindowButton = nullptr;
    Button* takeSecondChanceRewardButton = nullptr;
    Event<> OnPlayerFinishBossFight, OnPlayerStartBossFight, OnPlayerClosePopup;

    BossFightUI() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void StartBossFight(BossBoat* boss);
    // The collect button: takes the offer, whose grant is GiveReward.
    void TakeRewardOffer();
    void GiveReward();
    void CloseWindow();
    void CloseLoseWindow();
    void GiveRewardSecondChance();
    void LoseBossFight() {}
    void WinBossFight() {}

    // The plain reward (20 cheapest upgrades) and the offer's (60), held at the wallet's cap.
    static int Reward(int cheapestUpgrade, int times);
    bool rewardOpen() const { return rewardPending; }
    bool loseOpen() const { return losePending; }

private:
    Routine HandRoutine();
    void OpenReward();
    void OpenLose();
    void PayReward(int times);
    // The shark steers again and the HUD returns (what closing either window does).
    void Restore();
    void EndSummon();
    bool rewardPending = false, losePending = false;
    Subscription clicks[4];
};
