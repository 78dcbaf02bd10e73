#pragma once
// The double-money offer: each taken offer doubles the coins of eaten prey for another 300 seconds,
// up to three in one period, after which the button hides until the period ends. The seconds left are
// stored with the moment they were stored, so the period runs on while the game is away.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Text;

class Runtime2XManager : public Component {
public:
    static constexpr float kPeriodSeconds = 300;

    Text* timerText = nullptr;
    Button* button = nullptr;
    GameObject* timerShow = nullptr;
    bool bStarted = false;
    int currentStreak = 0;
    int maxStreak = 3;
    float timer = 0;

    Runtime2XManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;

    void OnButton2xMoneyPress();
    void Set2xMoneySpeed();
    void Enable2xMoneySpeed();
    void Disable2xMoneySpeed();
    void Load2xStat();

    // "04:59" for 299.2 s left: the minutes and seconds of the time left, truncated.
    static std::string TimerLine(float secondsLeft);

private:
    void StoreTimer();
    float StoredSecondsLeft();
    Subscription click;
};
