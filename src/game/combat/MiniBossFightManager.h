#pragma once
// The mini-boss fights: the spawn clock that lets the next world plane carry a mini-boss, the
// timed tapping fight (taps fill a meter that shortens the time between the shark's bites), and
// the win and lose windows with their rewards. One fight at a time.
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Button;
class GameObject;
class GameWindowObject;
class Image;
class MiniBossController;
class PlayerController;
class Text;
struct MiniBossContent;

// Where the fight stands: a result waits out its second before its window opens, and the window
// stays until closed; no new fight starts until then.
enum class MiniBossResult { None = 0, WinDelay = 1, WinOpen = 2, LoseDelay = 3, LoseOpen = 4 };

class MiniBossFightManager : public Component {
public:
    GameWindowObject* winWindow = nullptr;
    Text* coinsText = nullptr;
    Text* diamondText = nullptr;
    Text* expText = nullptr;
    Button* closeBossWinWindowBtn = nullptr;
    int coinAmount = 0, diamondsAmount = 0;
    float expAmount = 0;
    GameWindowObject* loseWindow = nullptr;
    Button* closeBossLoseWindowBtn = nullptr;
    float expAmountLose = 0;
    Text* expTextLose = nullptr;
    bool bReadyToSpawn = false;
    float spawnTime = 40;
    Curve spawnTimeCurve;
    float t = 0;
    PlayerController* player = nullptr;
    Handle<MiniBossController> boss;  // the current opponent, or the one just beaten
    Text* timerTxt = nullptr;
    Image* attackSpeedBar = nullptr;
    GameObject* miniBossFightUI = nullptr;
    // The health bar handed to the mini-boss in a fight.
    GameObject* healthBarUI = nullptr;
    Image* healthBarImg = nullptr;
    Image* healthBarLerpImg = nullptr;
    Text* hpText = nullptr;
    bool bStarted = false;
    float timerFight = 0, fightDuration = 15;
    float attackTimer = 0, timeToAttack = 1;
    float minAttackSpeed = 1, maxAttackSpeed = 0.35f;
    float addPerClick = 0.1f;
    float currentV = 0;
    float clickDecreaseSpeed = 0.6f;
    float pulseT = 0, timerV = 0;
    glm::vec3 timerNormalScale{1, 1, 1}, timerPulseScale{1.35f, 1.35f, 1};
    float timerSizeDownSpeed = 3;
    Random random{0xB055};  // the mini-bosses' own stream: the prey a seed lays never depend on them
    std::shared_ptr<const MiniBossContent> content;  // the templates the scene builds mini-bosses from

    MiniBossFightManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void StartMiniBossFight(MiniBossController* controller);
    void OnBossDie(MiniBossController* dead);
    void OnBossWin();
    void OnCloseWinWindowClick();
    void OnCloseLoseWindowClick();
    void EndFight();
    void EndFightByTime();
    void Attack();
    void PulseTimer() { timerV = 1; }

    MiniBossResult result() const { return outcome; }
    // The win pays 4 times the dearest upgrade, held in the wallet's range.
    static int WinCoins(int dearestUpgrade);

private:
    void FightFrame(float dt);
    void TurnOffAbilities();
    void Release(MiniBossController* b);
    Routine ShowAfter(MiniBossResult delay, MiniBossResult open);
    // The rewards of `dead`, taken now: the creature is gone a moment later.
    void CopyReward(const MiniBossController& dead);
    void PayWin(int coins, int diamonds, float exp);
    void PayExp(float exp);
    MiniBossResult outcome = MiniBossResult::None;
    Subscription clicks[2];
};
