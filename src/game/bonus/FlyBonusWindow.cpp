/*
 * Offers the reward for a caught flyer, either plain or multiplied. ShowWindow stores the amount
 * and opens the window after a short wait; closing pays the plain amount, while the offer button
 * asks GameAdsManager, whose grant callback pays the larger one. Both ways end in Pay, and bShown
 * lets it pay only once per showing.
 */
#include "game/bonus/FlyBonusWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"

void FlyBonusWindow::Start() {
    if (GameAdsManager::instance)
        GameAdsManager::instance->SetGrant(GameAdsManager::Reward::FlyBonus, this, [this] { GivePlayerAdsRewardBonus(); });
    if (closeButton) closeTap = closeButton->OnClick.Subscribe(this, [this] { OnCloseWindowButtonClick(); });
    if (collect3xButton) offerTap = collect3xButton->OnClick.Subscribe(this, [this] { OnCollectRewardBonusButtonClick(); });
    if (window) window->SetActive(false);
}

// Multiplied in 64 bits, so a large reward does not overflow int before Saturate brings it back
// into range.
int FlyBonusWindow::OfferAmount(int reward) { return GameCore::Saturate(static_cast<int64_t>(reward) * kOfferMultiplier); }

void FlyBonusWindow::ShowWindow(int reward) {
    rewardAmount = reward;
    bShown = true;
    StartRoutine(ShowRoutine());
}

// The texts are filled in after the wait and before the window appears, so an old amount is never
// seen.
Routine FlyBonusWindow::ShowRoutine() {
    co_await WaitSeconds(0.5f);
    if (rewardSumText) rewardSumText->text = "+" + std::to_string(rewardAmount);
    if (potentialSumReward) potentialSumReward->text = MoneyConvertor::Convert(OfferAmount(rewardAmount));
    if (window) window->SetActive(true);
}

void FlyBonusWindow::OnCloseWindowButtonClick() { Pay(rewardAmount); }

void FlyBonusWindow::OnCollectRewardBonusButtonClick() {
    if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::FlyBonus);
}

void FlyBonusWindow::GivePlayerAdsRewardBonus() { Pay(OfferAmount(rewardAmount)); }

void FlyBonusWindow::Pay(int amount) {
    // After one payout the flag is down, so a late grant or a second tap pays nothing.
    if (!bShown) {
        Log::Warning("flying bonus: the window has nothing to pay");
        return;
    }
    bShown = false;
    // Cancels a ShowRoutine that is still waiting, which would otherwise open the window again
    // after it was paid.
    StopAllRoutines();
    if (GameCore* core = GameCore::instance) core->AddMoney(amount);
    if (window) window->SetActive(false);
}
