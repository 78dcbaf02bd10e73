/*
 * Runs a boss fight from the moment a boat is handed over until the shark steers again.
 * StartBossFight puts the shark in its BossFight state, and Update works only in that state: it
 * follows the boat, counts down and opens one of the two windows. rewardPending and losePending
 * record which window is open and guard the button handlers, so a second click does nothing. Every
 * ending goes through Restore; a win or a vanished boat also calls EndSummon, while a closed lose
 * window leaves the summon to the spawner's swim-out check.
 */
#include "game/combat/BossFightUI.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/GameAdsManager.h"
#include "game/combat/BossBoat.h"
#include "game/combat/BossFightManager.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/ui/MoneyEarnDrawUI.h"

namespace {
// The main HUD is hidden by switching its canvas off rather than its object, so the coin and
// experience popups of prey eaten during the fight still fly and land.
void ShowMainHud(bool show) {
    GameObject* hud = GameCore::instance ? GameCore::instance->mainCanvas : nullptr;
    if (Canvas* canvas = hud ? hud->GetComponent<Canvas>() : nullptr) canvas->SetEnabled(show);
}
}  // namespace

void BossFightUI::Wake() {
    if (GameCore::instance) playerController = GameCore::instance->playerController;
    if (bossFightCanvas) bossFightCanvas->SetActive(false);
    if (rewardWindow) rewardWindow->SetActive(false);
    if (loseWindow) loseWindow->SetActive(false);
}

void BossFightUI::Start() {
    if (GameAdsManager* ads = GameAdsManager::instance)
        ads->SetGrant(GameAdsManager::Reward::BossReward, this, [this] { GiveReward(); });
    // One helper ties each button to a member function; a button that was not built is skipped and
    // its slot in clicks stays empty.
    auto wire = [this](Button* b, Subscription& s, void (BossFightUI::*action)()) {
        if (b) s = b->OnClick.Subscribe(this, [this, action] { (this->*action)(); });
    };
    wire(collectRewardButton, clicks[0], &BossFightUI::TakeRewardOffer);
    wire(closeWindowButton, clicks[1], &BossFightUI::CloseWindow);
    wire(closeLoseWindowButton, clicks[2], &BossFightUI::CloseLoseWindow);
    wire(takeSecondChanceRewardButton, clicks[3], &BossFightUI::GiveRewardSecondChance);
}

// The product is taken in 64 bits before Saturate turns it into an int: a price of 100,000,000
// times 60 is 6,000,000,000, which would overflow.
int BossFightUI::Reward(int cheapestUpgrade, int times) { return GameCore::Saturate(int64_t(cheapestUpgrade) * times); }

void BossFightUI::StartBossFight(BossBoat* boss) {
    OnPlayerStartBossFight.Invoke();
    if (timerObject) timerObject->SetActive(true);
    // Ends a tapping routine left from an earlier fight, so two never resize the hand at once.
    StopAllRoutines();
    currentBoss = boss;
    if (playerController) {
        // Restore reverses these three writes, so another change made to the shark here needs its
        // counterpart there.
        playerController->currentBoss = boss;
        if (playerController->sharkMouth) playerController->sharkMouth->bActiveMouth = false;
        playerController->currentState = SharkState::BossFight;
    }
    ShowMainHud(false);
    if (bossFightCanvas) bossFightCanvas->SetActive(true);
    StartRoutine(HandRoutine());
    timer = 20;
}

void BossFightUI::Update() {
    if (!playerController || playerController->currentState != SharkState::BossFight) return;
    BossBoat* boat = currentBoss.Get();
    // While a window is open a missing boat is ignored, because a beaten boat sinks away as the
    // reward window waits for its click.
    if (!boat || boat->Gone()) {
        // The boat went away under the fight: end it as a lost fight without a window.
        if (rewardPending || losePending) return;
        Log::Warning("boss fight: the boat is gone; the fight ends");
        Restore();
        EndSummon();
        return;
    }
    // The bar fills as hitRate falls: with a maxHitDelay of 2 and a hitRate of 0.5 it stands at
    // 0.75. A delay of zero shows a full bar instead of dividing by zero.
    if (attackSpeedBar) attackSpeedBar->fillAmount = boat->maxHitDelay > 0 ? 1 - boat->hitRate / boat->maxHitDelay : 1;
    if (timer > 0) timer -= time().deltaTime;
    else if (boat->health > 0 && timerObject) timerObject->SetActive(false);
    if (timer < 0) timer = 0;
    // Rounds to the nearest second, so 19.6 shows 20 and 0.4 already shows 0 while the fight still
    // runs.
    if (timerText) timerText->text = std::to_string(static_cast<int>(std::nearbyint(timer)));
    // The win is tested first, so a boat that reaches Win on the frame the clock runs out opens
    // the reward window.
    if (boat->currentState == BossState::Win && !rewardPending) OpenReward();
    else if (timer <= 0 && boat->health > 0 && !losePending && !rewardPending) OpenLose();
}

Routine BossFightUI::HandRoutine() {
    // Without a hand the two resizing loops are skipped, but the waits remain, so the endless loop
    // still yields.
    RectTransform* r = hand ? hand->rectTransform() : nullptr;
    for (;;) {
        co_await WaitSeconds(0.1);
        if (hand) hand->color = hold;
        for (float t = 0; t < 0.1f && r;) {
            co_await NextFrame();
            t += time().deltaTime;
            // A long frame can carry t past 0.1; the cap stops the size exactly at holdScale. With
            // the default sizes, t at 0.05 gives 135.
            r->sizeDelta = normScale + (holdScale - normScale) * std::min(1.0f, t / 0.1f);
        }
        co_await WaitSeconds(0.1);
        if (hand) hand->color = rel;
        for (float t = 0; t < 0.1f && r;) {
            co_await NextFrame();
            t += time().deltaTime;
            r->sizeDelta = holdScale + (normScale - holdScale) * std::min(1.0f, t / 0.1f);
        }
        co_await WaitSeconds(0.1);
        co_await NextFrame();
    }
}

void BossFightUI::OpenReward() {
    rewardPending = true;
    // Strikes go on after the countdown: a boat sunk under the lose window is still a win.
    losePending = false;
    if (loseWindow) loseWindow->SetActive(false);
    GameCore* core = GameCore::instance;
    if (core && core->bossSpawnManager) {
        // The win is recorded when the window opens, so it stands even if the player never presses
        // a button.
        core->bossSpawnManager->SetBossFinished();
        core->bossSpawnManager->currentBoss.Reset();  // the beaten boat sinks on its own; no swim-out follows
    }
    if (SFXManager::instance) SFXManager::instance->PlayBossWinSound();
    const int cheapest = core ? core->GetLowUpgrageAttributePrice() : 0;
    if (rewardText) rewardText->text = "+" + MoneyConvertor::Convert(Reward(cheapest, 20));
    if (offerRewardText) offerRewardText->text = "Take x3: +" + MoneyConvertor::Convert(Reward(cheapest, 60));
    if (timerObject) timerObject->SetActive(false);
    if (rewardWindow) rewardWindow->SetActive(true);
    Log::Info("boss fight won");
}

void BossFightUI::OpenLose() {
    losePending = true;
    if (SFXManager::instance) SFXManager::instance->PlayBossLoseSound();
    if (loseWindow) loseWindow->SetActive(true);
    Log::Info("boss fight lost: the countdown ran out");
}

void BossFightUI::PayReward(int times) {
    GameCore* core = GameCore::instance;
    if (!core) return;
    const int sum = Reward(core->GetLowUpgrageAttributePrice(), times);
    if (core->moneyEarnDrawUI) core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, sum);
    else core->AddMoney(sum);
}

void BossFightUI::TakeRewardOffer() {
    if (!rewardPending) return;
    // rewardPending stays set during the video, so without a grant the window can still pay the
    // plain reward.
    if (GameAdsManager* ads = GameAdsManager::instance) ads->ShowRewardVideo(GameAdsManager::Reward::BossReward);
    else GiveReward();
}

void BossFightUI::GiveReward() {
    if (!rewardPending) return;  // each window pays once
    rewardPending = false;
    Restore();  // first, so the coins fly to a counter that is shown
    PayReward(60);
    OnPlayerFinishBossFight.Invoke();
    if (rewardWindow) rewardWindow->SetActive(false);
    EndSummon();
}

void BossFightUI::CloseWindow() {
    if (!rewardPending) return;
    // Cleared before the events, so a listener that asks rewardOpen already gets false.
    rewardPending = false;
    OnPlayerClosePopup.Invoke();
    OnPlayerFinishBossFight.Invoke();
    if (rewardWindow) rewardWindow->SetActive(false);
    Restore();
    PayReward(20);
    EndSummon();
}

void BossFightUI::CloseLoseWindow() {
    if (!losePending) return;
    losePending = false;
    OnPlayerClosePopup.Invoke();
    if (loseWindow) loseWindow->SetActive(false);
    // Must come before Restore, which empties the handle to the boat.
    if (BossBoat* boat = currentBoss.Get()) boat->GetOut();
    Restore();
}

void BossFightUI::GiveRewardSecondChance() {
    if (!losePending) return;
    CloseLoseWindow();
    if (GameCore::instance && GameCore::instance->bossFightManager) GameCore::instance->bossFightManager->timer = 1000;
}

void BossFightUI::Restore() {
    StopAllRoutines();
    if (playerController) {
        if (playerController->sharkMouth) playerController->sharkMouth->bActiveMouth = true;
        playerController->currentState = SharkState::Default;
        playerController->currentBoss = nullptr;
    }
    currentBoss.Reset();
    ShowMainHud(true);
    if (bossFightCanvas) bossFightCanvas->SetActive(false);
}

void BossFightUI::EndSummon() {
    // LoseFight is called after a win as well: here it ends the summon, whatever the outcome.
    if (GameCore::instance && GameCore::instance->bossFightManager) GameCore::instance->bossFightManager->LoseFight();
}
