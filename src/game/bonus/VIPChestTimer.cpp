/*
 * Counts down the lock of a chest slot and carries the countdown over pauses and restarts through
 * the key-value store. LoadVipChestStat chooses the slot, and with it the keys used by storing,
 * restoring and clearing, so it has to run before those. SetupTimer starts or lengthens a lock,
 * Update runs it down, and DisableReloading shows the chest as ready. StoreStat saves the seconds
 * left beside the current clock ticks; regaining focus and loading both subtract the time passed
 * since that moment.
 */
#include "game/bonus/VIPChestTimer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"

namespace {
// Fractions are cut off and minutes wrap at 100: 125.9 seconds gives 02:05, and 6000 seconds gives
// 00:00. A negative overshoot reads as 00:00.
std::string TwoDigits(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (whole / 60) % 100, whole % 60);
    return text;
}
}  // namespace

void VIPChestTimer::Wake() {
    const GameCore* core = GameCore::instance;
    const int low = core ? core->GetLowUpgrageAttributePrice() : 0;
    // The upper bound is exclusive, so 6 and 9 draw 6, 7 or 8. Raising it to at least rewardMin +
    // 1 keeps the range from being empty when the two settings are equal or reversed.
    const int factor = engine().random.Range(rewardMin, std::max(rewardMin + 1, rewardMaxExclusive));
    rewardAmount = GameCore::Saturate(static_cast<int64_t>(std::nearbyint(static_cast<double>(low) * factor)));
    if (buttonChest) clicked = buttonChest->OnClick.Subscribe(this, [this] { OnClick.Invoke(currentChestID); });
}

void VIPChestTimer::Update() {
    if (!bReloading) return;
    timer -= time().deltaTime;
    // With the time scale at zero the label stays as it is and the chest does not become ready.
    if (time().timeScale > 0) {
        if (timerText) timerText->text = GetTime();
        if (timer <= 0) DisableReloading();
    }
}

void VIPChestTimer::OnFocusChanged(bool hasFocus) {
    KeyValueStore* store = engine().store;
    if (!store) return;
    if (!hasFocus) {
        if (timer > 0) StoreStat();
        return;
    }
    const float seconds = store->GetFloat(TimerKey(currentChestID));
    // The time away comes off the stored seconds, not the live timer, so nothing is counted twice:
    // 200 stored and 50 seconds away leave 150. At 0 the switch to ready is left to the next
    // running Update.
    if (seconds > 0) timer = std::max(0.0f, seconds - static_cast<float>(ElapsedSinceStored()));
}

double VIPChestTimer::ElapsedSinceStored() {
    const int64_t now = engine().clock ? engine().clock->NowTicks() : 0;
    const std::string text = engine().store->GetString(LastEnterKey(currentChestID));
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long stored = std::strtoll(text.c_str(), &end, 10);
    // errno catches a number too large for 64 bits, and the end check catches trailing text such
    // as 12x. The bad entry is replaced by the present moment, so later reads have a valid start.
    if (errno != 0 || *end != '\0') {
        Log::Warning("chest %d: stored moment '%s' is not a tick count; counting from now", currentChestID, text.c_str());
        engine().store->SetString(LastEnterKey(currentChestID), std::to_string(now));
        return 0;
    }
    return std::max(0.0, static_cast<double>(now - stored) / static_cast<double>(kTicksPerSecond));
}

void VIPChestTimer::LoadVipChestStat(int id) {
    currentChestID = id;
    KeyValueStore* store = engine().store;
    const float seconds = store ? store->GetFloat(TimerKey(id)) : 0.0f;
    // The saved reward replaces the one drawn in Wake, so reloading does not reroll it.
    if (store) rewardAmount = store->GetInt(RewardKey(id));
    const float left = seconds > 0 ? seconds - static_cast<float>(ElapsedSinceStored()) : 0.0f;
    if (left > 0) {
        timer = left;
        EnableReloading();
    } else {
        timer = 0;
        DisableReloading();
    }
}

void VIPChestTimer::SetupTimer() {
    // An overshoot below zero is dropped first, but time still left is kept: 30 seconds left plus
    // a lock of 240 gives 270.
    if (timer <= 0) timer = 0;
    timer += lockSeconds;
    EnableReloading();
}

void VIPChestTimer::EnableReloading() {
    if (ReadyToOpenIcon) ReadyToOpenIcon->SetActive(false);
    if (timerShow) timerShow->SetActive(true);
    if (timerText) timerText->text = GetTime();
    bReloading = true;
}

void VIPChestTimer::DisableReloading() {
    if (ReadyToOpenIcon) ReadyToOpenIcon->SetActive(true);
    if (timerShow) timerShow->SetActive(false);
    bReloading = false;
}

void VIPChestTimer::StoreStat() {
    KeyValueStore* store = engine().store;
    if (!store) return;
    const int64_t now = engine().clock ? engine().clock->NowTicks() : 0;
    // The moment and the seconds must be written together, because ElapsedSinceStored measures
    // from this moment and its result is taken off those seconds.
    store->SetString(LastEnterKey(currentChestID), std::to_string(now));
    store->SetFloat(TimerKey(currentChestID), std::max(0.0f, timer));
    store->SetInt(RewardKey(currentChestID), rewardAmount);
}

void VIPChestTimer::ClearData() {
    KeyValueStore* store = engine().store;
    if (!store) return;
    store->DeleteKey(TimerKey(currentChestID));
    store->DeleteKey(LastEnterKey(currentChestID));
    store->DeleteKey(RewardKey(currentChestID));
}

std::string VIPChestTimer::GetTime() const { return TwoDigits(timer); }
