/*
 * Runs a timed period in which GameCore's multiMoney is 2 instead of 1. A button press asks
 * GameAdsManager for the reward, and its grant callback extends the period; Update counts it down
 * and ends it. The remaining seconds and the clock moment are saved together on each grant, on
 * loss of focus and on quit, and are turned back into time left on load and on return of focus.
 */
#include "game/bonus/DoubleMoney.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bonus/GameAdsManager.h"
#include "game/bonus/StoredMoment.h"
#include "game/core/GameCore.h"

namespace {
// Saved games are read by these names, so renaming one loses the running period or its count.
const std::string kTimerKey = "Multi2Timer", kMomentKey = "Multi2LastEnter", kStreakKey = "Multi2StreakAmount";

void SetMultiMoney(float value) {
    if (GameCore::instance) GameCore::instance->multiMoney = value;
}
}  // namespace

// Minutes wrap at 60, which keeps them at two digits: 900 s gives "15:00", but 3600 s would give
// "00:00". Zero, negative and NaN input gives "00:00".
std::string Runtime2XManager::TimerLine(float secondsLeft) {
    const long whole = secondsLeft > 0 ? static_cast<long>(std::floor(secondsLeft)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    return text;
}

// GameCore::instance must be set by now, because the load at the end applies the multiplier
// through it and SetMultiMoney does nothing without it.
void Runtime2XManager::Wake() {
    if (GameCore::instance) GameCore::instance->runtime2xMoney = this;
    if (button) click = button->OnClick.Subscribe(this, [this] { OnButton2xMoneyPress(); });
    Load2xStat();
}

void Runtime2XManager::Start() {
    if (GameAdsManager::instance)
        GameAdsManager::instance->SetGrant(GameAdsManager::Reward::Profit2x, this, [this] { Set2xMoneySpeed(); });
    else Log::Warning("double money: no reward dispatcher in this scene; the offer cannot be taken");
}

void Runtime2XManager::OnButton2xMoneyPress() {
    if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::Profit2x);
}

// Time is added to what is left: an offer taken with 120 s remaining makes 420 s. A timer below
// zero is raised to 0 first, so a new period gets its full 300 s.
void Runtime2XManager::Set2xMoneySpeed() {
    SetMultiMoney(2);
    if (timer <= 0) timer = 0;
    timer += kPeriodSeconds;
    currentStreak++;
    if (currentStreak >= maxStreak && button) button->gameObject->SetActive(false);
    engine().store->SetInt(kStreakKey, currentStreak);
    // Stored at once: a game that dies right after the offer still has its period on the next start.
    StoreTimer();
    if (timerShow) timerShow->SetActive(true);
    bStarted = true;
    Log::Info("double money: %d taken in this period, %.0f s left", currentStreak, timer);
}

// Resumes a period restored from the store, without adding time or raising the streak.
void Runtime2XManager::Enable2xMoneySpeed() {
    SetMultiMoney(2);
    if (timerShow) timerShow->SetActive(true);
    bStarted = true;
}

// Also runs on load when nothing is left, to put the multiplier, button and countdown into their
// resting state. bStarted is tested before it is cleared, so the stored time is zeroed only when a
// period was really running.
void Runtime2XManager::Disable2xMoneySpeed() {
    SetMultiMoney(1);
    currentStreak = 0;
    if (button) button->gameObject->SetActive(true);
    if (timerShow) timerShow->SetActive(false);
    // A period that has run out is never brought back, not even by a clock set back later.
    if (bStarted) engine().store->SetFloat(kTimerKey, 0);
    bStarted = false;
}

void Runtime2XManager::Update() {
    if (!bStarted) return;
    timer -= time().deltaTime;
    // While the time scale is 0, the countdown text and the end of the period wait until the game
    // runs again.
    if (time().timeScale == 0) return;
    if (timerText) timerText->text = TimerLine(timer);
    if (timer <= 0) Disable2xMoneySpeed();
}

float Runtime2XManager::StoredSecondsLeft() {
    KeyValueStore& store = *engine().store;
    const int64_t now = engine().clock ? engine().clock->NowTicks() : 0;
    const int64_t then = StoredMoment::Read(store, kMomentKey, now);
    const float stored = store.GetFloat(kTimerKey);
    if (!(stored > 0)) return 0;  // also a stored NaN
    // Time away is charged here: 250 s stored and 100 s passed leaves 150 s. The cap below is 300
    // times 3, so 900 s.
    const float left = stored - static_cast<float>(StoredMoment::SecondsSince(then, now));
    // More than three periods never came from the game: a damaged save holds at most what it could.
    return left > 0 ? std::fmin(left, kPeriodSeconds * static_cast<float>(maxStreak)) : 0;
}

// The stored streak can outlive its period. With 3 stored and no time left, the button is hidden
// first, then Disable2xMoneySpeed shows it again and resets the count, so that call has to come
// last.
void Runtime2XManager::Load2xStat() {
    currentStreak = engine().store->GetInt(kStreakKey);
    if (currentStreak >= maxStreak && button) button->gameObject->SetActive(false);
    timer = StoredSecondsLeft();
    if (timer > 0) {
        Enable2xMoneySpeed();
        if (timerText) timerText->text = TimerLine(timer);
        return;
    }
    Disable2xMoneySpeed();
}

void Runtime2XManager::StoreTimer() {
    // With no time left nothing is written, so the zero stored by Disable2xMoneySpeed stays.
    // Otherwise the moment and the seconds must be written as a pair, since the load subtracts
    // one's age from the other.
    if (timer <= 0) return;
    KeyValueStore& store = *engine().store;
    StoredMoment::Write(store, kMomentKey, engine().clock ? engine().clock->NowTicks() : 0);
    store.SetFloat(kTimerKey, timer);
}

void Runtime2XManager::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) {
        StoreTimer();
        return;
    }
    // A period that ran out while away ends on the next frame.
    if (engine().store->GetFloat(kTimerKey) > 0) timer = StoredSecondsLeft();
}

void Runtime2XManager::OnQuit() { StoreTimer(); }
