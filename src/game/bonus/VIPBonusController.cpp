/*
 * Offers coins worth five times the price GameCore reports, behind a button that times out.
 * Activate shows the button, Update counts it down, ShowWindow fixes the amount, and
 * GivePlayerVIPBonusReward pays it, reached from the free button, the reward grant, or directly
 * when there is no GameAdsManager. bActivated drives the countdown, bShow lets the button open the
 * window, and bWork means the window is open with a payment due.
 */
#include "game/bonus/VIPBonusController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusKit.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameCore.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/MoneyEarnDrawUI.h"

void VIPBonusController::Wake() {
    TakeRestingScale();
    Wire(watchAdsButton, taps[0], [this] { WatchAdsBonus(); });
    Wire(closeWindowButton, taps[1], [this] { CloseWindow(); });
    Wire(bonusActivationButton, taps[2], [this] { ShowWindow(); });
    Wire(collectFreeBonus, taps[3], [this] { GivePlayerVIPBonusReward(); });
}

void VIPBonusController::Start() {
    if (GameAdsManager::instance)
        GameAdsManager::instance->SetGrant(GameAdsManager::Reward::VIPBonus, this, [this] { GivePlayerVIPBonusReward(); });
}

int VIPBonusController::BonusAmount(int highestPrice) {
    // Multiplied in 64 bits because a price of 500 million times 5 passes the int range. A price
    // of 300 gives 1500 if the cap allows it, and a negative price gives 0.
    return static_cast<int>(std::clamp<int64_t>(int64_t(highestPrice) * 5, 0, GameCore::kMoneyCap));
}

void VIPBonusController::Activate() {
    timerToPress = 0;
    t = 0;
    if (activateButton) activateButton->SetActive(true);
    bActivated = true;
    bShow = true;
}

void VIPBonusController::Update() {
    if (mainWindowObject) mainWindowObject->KeepClosedUnless(bWork);
    if (bActivated && CountDown(outlineFill)) {
        bActivated = false;
        OnBonusEnded();
        ResetButton();
        bShow = false;
        bWork = false;
    }
}

void VIPBonusController::ResetButton() {
    t = 0;
    PutButtonAway();
}

void VIPBonusController::ShowWindow() {
    if (!bShow || bWork) return;  // only the button that is up opens the window, and once
    // Stops the countdown, so the offer cannot run out while the window is open.
    bActivated = false;
    GameCore* core = GameCore::instance;
    // The amount is fixed at opening, so what is paid matches what was shown even if the price
    // moves meanwhile.
    moneyBonusAmount = BonusAmount(core ? core->GetHighUpgrageAttributePrice() : 0);
    if (moneyBonusAmountText) moneyBonusAmountText->text = std::to_string(moneyBonusAmount);
    BonusKit::Click(engine());
    if (watchAdsButton) watchAdsButton->gameObject->SetActive(true);
    bWork = true;
    if (mainWindowObject) mainWindowObject->ShowWindow();
}

void VIPBonusController::WatchAdsBonus() {
    if (!bWork) return;
    BonusKit::Click(engine());
    // bWork stays set while the grant is awaited; closing the window before it comes forfeits the
    // payment.
    if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::VIPBonus);
    else GivePlayerVIPBonusReward();
}

void VIPBonusController::GivePlayerVIPBonusReward() {
    // The window pays once: a second tap, or a grant with no window open, finds nothing to pay.
    if (!bWork) {
        Log::Warning("VIP bonus: no bonus window is open; nothing paid");
        return;
    }
    bWork = false;
    OnBonusClosed();
    BonusKit::Click(engine());
    if (GameCore* core = GameCore::instance) {
        const int amount = moneyBonusAmount;
        if (core->moneyEarnDrawUI) {
            // The burst carries twelve equal shares; what does not divide lands at once, so the shown sum is paid.
            core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, amount);
            // For 1505 the burst carries 12 shares of 125, and the remaining 5 are added here.
            core->AddMoney(amount % 12);
        } else {
            core->AddMoney(amount);
        }
    }
    paid++;
    ResetButton();
    if (mainWindowObject) mainWindowObject->CloseWindow();
    bShow = false;
}

void VIPBonusController::CloseWindow() {
    if (!bWork) return;
    OnBonusClosed();
    BonusKit::Click(engine());
    bShow = false;
    bWork = false;
    ResetButton();
    if (mainWindowObject) mainWindowObject->CloseWindow();
}
