/*
 * Measures how long the player was away from a time stamp in the store and offers coins for it.
 * Start and a regained focus compare the stamp with the clock and open the window if the absence
 * was long enough; then they write a new stamp. Closing pays the plain amount, while the offer
 * goes through GameAdsManager and comes back to AddMultiX with the multiplied one. Both end in
 * Pay, where bOpen lets one payment through per opening.
 */
#include "game/bonus/ReturnReward.h"

#include <algorithm>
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
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/MoneyEarnDrawUI.h"

namespace {
const std::string kLastTimeKey = "LAST_TIME", kSecondTimeKey = "bSecondTime";
}

// Fractions are dropped, negative times show as zero and whole days are left out: 3725 seconds
// reads 01h:02m:05s, and 90061 reads 01h:01m:01s.
std::string ReturnRewardManager::AwayLine(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "You were away for %02lldh:%02lldm:%02llds", (whole / 3600) % 24, (whole / 60) % 60,
                  whole % 60);
    return text;
}

// Multiplied in 64 bits first, so a large amount is capped by Saturate instead of overflowing an
// int.
int ReturnRewardManager::OfferAmount(int plain) { return GameCore::Saturate(static_cast<int64_t>(plain) * kOfferMultiplier); }

int ReturnRewardManager::CalculateMoney(float seconds) const {
    GameCore* core = GameCore::instance;
    // With no strength attribute the level is 0 and just defaultMoney is paid.
    const float level = core && core->strengthAttribute ? static_cast<float>(core->strengthAttribute->currentLvl) : 0.0f;
    const float amount = moneyAddPerLvl * level * seconds + static_cast<float>(defaultMoney);
    // Converting an infinite or NaN float to an integer is undefined, so it is settled here:
    // positive infinity gives the cap, NaN and negative infinity give 0.
    if (!std::isfinite(amount)) return amount > 0 ? GameCore::kMoneyCap : 0;
    return GameCore::Saturate(static_cast<int64_t>(std::nearbyint(static_cast<double>(amount))));
}

int64_t ReturnRewardManager::Now() const { return engine().clock ? engine().clock->NowTicks() : 0; }

void ReturnRewardManager::Wake() {
    if (GameCore::instance) GameCore::instance->returnReward = this;
    if (closeButton) closeClick = closeButton->OnClick.Subscribe(this, [this] { Close(); });
    if (collectMoneyForAdsButton) offerClick = collectMoneyForAdsButton->OnClick.Subscribe(this, [this] { ShowAdsForMultiX(); });
}

void ReturnRewardManager::Start() {
    if (GameAdsManager::instance)
        GameAdsManager::instance->SetGrant(GameAdsManager::Reward::OfflineReturn, this, [this] { AddMultiX(); });
    KeyValueStore& store = *engine().store;
    // On the first launch the flag is not yet 1, so no window opens. The check must come before
    // the two writes below, which set the flag and restart the measurement.
    if (store.GetInt(kSecondTimeKey) == 1 && bAway3Minutes()) OpenWindow();
    store.SetInt(kSecondTimeKey, 1);
    StoredMoment::Write(store, kLastTimeKey, Now());
}

// Also leaves the measured time in secondsMiss. An absence of exactly kAwaySeconds does not count.
bool ReturnRewardManager::bAway3Minutes() {
    const int64_t now = Now();
    secondsMiss = StoredMoment::SecondsSince(StoredMoment::Read(*engine().store, kLastTimeKey, now), now);
    return secondsMiss > kAwaySeconds;
}

void ReturnRewardManager::OpenWindow() {
    const int64_t now = Now();
    secondsMiss = StoredMoment::SecondsSince(StoredMoment::Read(*engine().store, kLastTimeKey, now), now);
    // The cap limits the pay alone; the text below shows the full absence.
    moneyAdd = CalculateMoney(static_cast<float>(std::min(secondsMiss, kCappedSeconds)));
    bOpen = true;
    if (returnText) returnText->text = AwayLine(secondsMiss);
    if (moneyEearned) moneyEearned->text = MoneyConvertor::Convert(moneyAdd);
    if (potenitialMoneyForAds) potenitialMoneyForAds->text = MoneyConvertor::Convert(OfferAmount(moneyAdd));
    if (retutrnWindowObj) retutrnWindowObj->ShowWindow();
    Log::Info("return reward: away %.0f s, offering %d coins", secondsMiss, moneyAdd);
}

void ReturnRewardManager::Update() {
    // While the game is in front the player is not away: a game that dies without a word is measured
    // from its last minutes of play, not from when it started.
    stampClock += time().unscaledDeltaTime;
    // Both conditions are needed: a stamp written in the background would erase the absence being
    // measured.
    if (stampClock >= kStampSeconds && engine().hasFocus()) {
        stampClock = 0;
        StoredMoment::Write(*engine().store, kLastTimeKey, Now());
    }
    // A close asked for while the window was still growing is carried out once it has grown.
    if (bOpen || !retutrnWindowObj || retutrnWindowObj->bExecute) return;
    GameObject* window = retutrnWindowObj->mainWindow;
    if (window && window->activeSelf()) retutrnWindowObj->CloseWindow();
}

void ReturnRewardManager::Pay(int amount) {
    // Whatever the order of taps, one opening pays once.
    if (!bOpen) return;
    // Cleared before the window closes and the coins go out, so anything that leads back here
    // finds nothing left to pay.
    bOpen = false;
    if (retutrnWindowObj) retutrnWindowObj->CloseWindow();
    GameCore* core = GameCore::instance;
    if (!core) return;
    if (core->moneyEarnDrawUI) core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, amount);
    else core->AddMoney(amount);
}

// Closing is how the plain reward is taken, so it pays and does not discard it.
void ReturnRewardManager::Close() { Pay(moneyAdd); }

// The dispatcher calls AddMultiX before this returns, provided this object's grant is still
// registered.
void ReturnRewardManager::ShowAdsForMultiX() {
    if (bOpen && GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::OfflineReturn);
}

void ReturnRewardManager::AddMultiX() {
    // Just a log; Pay makes the same check and turns the call away.
    if (!bOpen) Log::Warning("return reward: the x%d offer taken with no return window open; nothing granted", kOfferMultiplier);
    Pay(OfferAmount(moneyAdd));
}

void ReturnRewardManager::OnFocusChanged(bool hasFocus) {
    KeyValueStore& store = *engine().store;
    // Read before the flag is set at the end, so a first run neither stamps on losing focus nor
    // opens the window on gaining it.
    const bool returning = store.GetInt(kSecondTimeKey) == 1;
    if (!hasFocus) {
        if (returning) StoredMoment::Write(store, kLastTimeKey, Now());
    } else {
        if (returning && bAway3Minutes()) OpenWindow();
        // This absence is counted: a restart or another return measures from here, never pays it twice.
        StoredMoment::Write(store, kLastTimeKey, Now());
    }
    store.SetInt(kSecondTimeKey, 1);
}

void ReturnRewardManager::OnPauseChanged(bool paused) {
    if (paused) {
        StoredMoment::Write(*engine().store, kLastTimeKey, Now());
        return;
    }
    // Refreshes secondsMiss and nothing more; opening the window on return is left to
    // OnFocusChanged.
    bAway3Minutes();
}

// Leaving the game is leaving the foreground: the next start counts from here, not from the last one.
void ReturnRewardManager::OnQuit() { StoredMoment::Write(*engine().store, kLastTimeKey, Now()); }

// A scene replaced in play (a prestige) is no time away either.
void ReturnRewardManager::OnRemoved() {
    // Stamped only in the foreground, because a scene removed in the background must not shorten
    // the absence already running.
    if (engine().store && engine().hasFocus()) StoredMoment::Write(*engine().store, kLastTimeKey, Now());
}
