/*
 * Runs the spawn clock and the timed fight, then shows and pays the result. Update advances the
 * clock until a plane may carry a mini-boss and drives FightFrame while a fight is on. A fight
 * begins in StartMiniBossFight and ends by a kill (OnBossDie), by the timer (EndFightByTime) or
 * because the creature vanished. The first two set `outcome`, which moves from delay to open
 * window and back to None when the window is closed. New fights are refused until then.
 */
#include "game/combat/MiniBossFightManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyConvertor.h"
#include "game/shark/PlayerController.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/world/behaviours/MiniBossController.h"

namespace {
constexpr glm::vec4 kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};
}  // namespace

// Registers the manager in GameCore, where triggers, planes and debug commands look for it. The
// click subscriptions are kept in members so that they last as long as the manager.
void MiniBossFightManager::Wake() {
    if (GameCore* core = GameCore::instance) {
        core->miniBossFightManager = this;
        if (!player) player = core->playerController;
    }
    if (miniBossFightUI) miniBossFightUI->SetActive(false);
    if (closeBossWinWindowBtn) clicks[0] = closeBossWinWindowBtn->OnClick.Subscribe(this, [this] { OnCloseWinWindowClick(); });
    if (closeBossLoseWindowBtn) clicks[1] = closeBossLoseWindowBtn->OnClick.Subscribe(this, [this] { OnCloseLoseWindowClick(); });
}

void MiniBossFightManager::Start() {
    // Second try for the player, in case GameCore did not have it yet at Wake.
    if (!player && GameCore::instance) player = GameCore::instance->playerController;
}

// Multiplied in 64 bits before it is held in range: a price of 1,000,000,000 gives 4,000,000,000,
// which a 32-bit int cannot hold.
int MiniBossFightManager::WinCoins(int dearestUpgrade) { return GameCore::Saturate(int64_t(4) * dearestUpgrade); }

void MiniBossFightManager::Update() {
    const float dt = time().deltaTime;
    // The clock stands still while a mini-boss waits to be placed; the plane that takes it clears
    // the flag and time runs again from 0.
    if (!bReadyToSpawn) {
        t += dt;
        if (t > spawnTime) {
            GameCore* core = GameCore::instance;
            const int level = core && core->sizeAttribute ? core->sizeAttribute->currentLvl : 0;
            // An empty or broken curve would ask for a mini-boss every frame: keep the interval we have.
            const float next = spawnTimeCurve.empty() ? spawnTime : spawnTimeCurve.Evaluate(static_cast<float>(level));
            spawnTime = std::isfinite(next) && next > 0 ? next : spawnTime;
            t = 0;
            bReadyToSpawn = true;
        }
    }
    if (bStarted) FightFrame(dt);
}

void MiniBossFightManager::StartMiniBossFight(MiniBossController* controller) {
    // One opponent at a time, and none while a result is waiting or its window is open. Fightable
    // has the creature's own say.
    if (bStarted || outcome != MiniBossResult::None || !controller || !controller->Fightable()) return;
    boss = controller;
    bStarted = true;
    timerFight = fightDuration;
    // Every fight gets its whole first second.
    pulseT = 0;
    currentV = 0;
    attackTimer = 0;
    // The creature borrows the screen's health bar and text. They are handed over before
    // StartFight, so they are in place when it runs, and Release takes them back.
    controller->player = player ? player->shark : nullptr;
    controller->healthBarUI = healthBarUI;
    controller->healthBarImg = healthBarImg;
    controller->healthBarLerpImg = healthBarLerpImg;
    controller->hpText = hpText;
    controller->StartFight();
    if (miniBossFightUI) miniBossFightUI->SetActive(true);
    if (healthBarUI) healthBarUI->SetActive(true);
    if (timerTxt) timerTxt->text = std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(timerFight))));
    if (player) player->StartBossFight(controller);
    Log::Info("mini-boss fight: %s, %g hp, %g s", controller->gameObject->name.c_str(), static_cast<double>(controller->health),
              static_cast<double>(fightDuration));
}

void MiniBossFightManager::FightFrame(float dt) {
    MiniBossController* b = boss.Get();
    if (!b) {
        // The creature went away under the fight (not by a kill): nothing is won or lost.
        Log::Warning("mini-boss fight: the mini-boss is gone; the fight ends");
        EndFight();
        return;
    }
    // A tap adds before the meter drains in the same frame. With the defaults a tap is worth 0.1
    // and the drain is 0.6 a second, so about six taps a second hold the meter level.
    if (engine().input.pointerDown) currentV += addPerClick;
    currentV = std::clamp(currentV, 0.0f, 1.0f);
    if (currentV > 0) currentV = std::max(0.0f, currentV - clickDecreaseSpeed * dt);
    // Blends from the slow interval to the fast one. With the defaults a meter of 0.5 gives 1 +
    // (0.35 - 1) * 0.5 = 0.675 seconds between bites.
    timeToAttack = minAttackSpeed + (maxAttackSpeed - minAttackSpeed) * std::clamp(currentV, 0.0f, 1.0f);
    if (attackSpeedBar) attackSpeedBar->fillAmount = currentV;
    pulseT += dt;
    // The countdown moves in whole seconds, each with a pulse of the text. The remainder is
    // dropped, so a long frame costs one second at most.
    if (pulseT >= 1) {
        pulseT = 0;
        timerV = 1;
        timerFight -= 1;
    }
    attackTimer += dt;
    if (timerTxt) timerTxt->text = std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(timerFight))));
    // Tested before the bite, so no attack starts in the frame that runs out of time.
    if (timerFight <= 0) {
        bStarted = false;
        timerFight = 0;
        EndFightByTime();
        return;
    }
    // The timer keeps counting while a bite is still playing, so the next one starts in the first
    // frame the shark is free.
    if (attackTimer >= timeToAttack && player && !player->bAttack) {
        attackTimer = 0;
        Attack();
    }
    // At the default speed of 3 a pulse fades in a third of a second. Halfway, at 0.5, the text
    // stands at 1 + 0.35 * 0.5 = 1.175 times its size.
    if (timerV > 0) timerV -= timerSizeDownSpeed * dt;
    if (timerTxt) {
        const float k = std::clamp(timerV, 0.0f, 1.0f);
        timerTxt->transform().SetLocalScale(timerNormalScale + (timerPulseScale - timerNormalScale) * k);
        timerTxt->color = timerFight > 4 ? kWhite : kRed;
    }
}

// Moves the fight point onto the attack point before the shark bites. Either point may be missing;
// the bite then goes ahead without the move.
void MiniBossFightManager::Attack() {
    MiniBossController* b = boss.Get();
    if (b && b->snakeFightPoint && b->snakeAttackPoint) b->snakeFightPoint->transform.SetPosition(b->snakeAttackPoint->transform.position());
    if (player) player->Attack();
}

void MiniBossFightManager::Release(MiniBossController* b) {
    // The fight screen's bar is the next opponent's: a beaten or escaping creature lets go of it.
    if (!b) return;
    b->player = nullptr;
    b->healthBarUI = nullptr;
    b->healthBarImg = b->healthBarLerpImg = nullptr;
    b->hpText = nullptr;
}

// Closes the fight without touching `outcome`, so a creature that merely vanished leaves it at
// None and another fight can start. A win passes here twice, from OnBossDie and again from
// OnBossWin; the state test skips a player who is not in a fight.
void MiniBossFightManager::EndFight() {
    Release(boss.Get());
    currentV = 0;
    attackTimer = 0;
    if (miniBossFightUI) miniBossFightUI->SetActive(false);
    bStarted = false;
    if (player && player->currentState == SharkState::MiniBossFight) player->EndBossFight();
}

void MiniBossFightManager::TurnOffAbilities() {
    if (GameCore* core = GameCore::instance; core && core->abilitiesManager) core->abilitiesManager->TurnOffAbilities();
}

// Sets the amounts the win window shows and later pays, so both agree even if prices or levels
// change in between. Without a GameCore, coins and experience come to 0.
void MiniBossFightManager::CopyReward(const MiniBossController& dead) {
    GameCore* core = GameCore::instance;
    diamondsAmount = std::max(0, dead.diamondRewardAmount);
    coinAmount = WinCoins(core ? core->GetHighUpgrageAttributePrice() : 0);
    expAmount = core && core->levelManager ? core->levelManager->GetPrecentOfLevel(0.25f) : 0;
}

void MiniBossFightManager::OnBossDie(MiniBossController* dead) {
    if (!dead) return;
    // A kill with no fight running, say by an ability, is not "beside a fight": if no result is
    // pending it takes the path below and gets its window.
    const bool inThisFight = bStarted && boss.Get() == dead;
    if (outcome != MiniBossResult::None || (bStarted && !inThisFight)) {
        // Another fight or its result holds the screen: this kill pays at once, without a window.
        CopyReward(*dead);
        Log::Info("mini-boss %s killed beside a fight: paid at once", dead->gameObject->name.c_str());
        PayWin(coinAmount, diamondsAmount, expAmount);
        return;
    }
    boss = dead;
    CopyReward(*dead);
    outcome = MiniBossResult::WinDelay;
    StartRoutine(ShowAfter(MiniBossResult::WinDelay, MiniBossResult::WinOpen));
    EndFight();
}

void MiniBossFightManager::OnBossWin() {
    TurnOffAbilities();
    if (coinsText) coinsText->text = MoneyConvertor::Convert(coinAmount);
    if (expText) expText->text = "25%";
    if (diamondText) diamondText->text = std::to_string(diamondsAmount);
    if (winWindow) winWindow->ShowWindow();
    EndFight();
}

Routine MiniBossFightManager::ShowAfter(MiniBossResult delay, MiniBossResult open) {
    co_await WaitSeconds(1);
    // The outcome may have changed during the second of waiting; if so, this window is no longer
    // due.
    if (outcome != delay) co_return;
    outcome = open;
    if (open == MiniBossResult::WinOpen) {
        OnBossWin();
    } else {
        if (expTextLose) expTextLose->text = "10%";
        if (loseWindow) loseWindow->ShowWindow();
    }
}

// The losing counterpart of OnBossDie: the creature swims off instead of dying, and the lose
// window follows after the same delay.
void MiniBossFightManager::EndFightByTime() {
    TurnOffAbilities();
    currentV = 0;
    attackTimer = 0;
    if (MiniBossController* b = boss.Get()) {
        // The bar is taken back before Escape, so the fleeing creature no longer writes to it.
        Release(b);
        b->Escape();
    }
    if (miniBossFightUI) miniBossFightUI->SetActive(false);
    bStarted = false;
    if (player && player->currentState == SharkState::MiniBossFight) player->EndBossFight();
    outcome = MiniBossResult::LoseDelay;
    StartRoutine(ShowAfter(MiniBossResult::LoseDelay, MiniBossResult::LoseOpen));
}

void MiniBossFightManager::PayExp(float exp) {
    GameCore* core = GameCore::instance;
    // Written as a negated test so that NaN is turned away along with zero and negative amounts.
    if (!core || !(exp > 0)) return;
    if (core->moneyEarnDrawUI) core->moneyEarnDrawUI->CreatePileOfExp({0, 0, 0}, exp);
    else if (core->levelManager) core->levelManager->SetScoreProperty(core->levelManager->score + exp);
}

// Pays by one of two ways: the reward piles when that UI exists, otherwise straight into the
// wallet.
void MiniBossFightManager::PayWin(int coins, int diamonds, float exp) {
    GameCore* core = GameCore::instance;
    if (!core) return;
    PayExp(exp);
    if (core->moneyEarnDrawUI) {
        core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, coins);
        core->moneyEarnDrawUI->CreatePileOfDiamonds({0, 0, 0}, diamonds);
    } else {
        core->AddMoney(coins);
        core->AddDiamonds(diamonds);
    }
}

void MiniBossFightManager::OnCloseWinWindowClick() {
    if (outcome != MiniBossResult::WinOpen) return;  // the window pays once
    outcome = MiniBossResult::None;
    PayWin(coinAmount, diamondsAmount, expAmount);
    if (winWindow) winWindow->CloseWhenIdle();
}

void MiniBossFightManager::OnCloseLoseWindowClick() {
    if (outcome != MiniBossResult::LoseOpen) return;
    outcome = MiniBossResult::None;
    GameCore* core = GameCore::instance;
    // Worked out when the window closes, so it is a tenth of the level as it stands then; the
    // win's share was fixed at the kill.
    expAmountLose = core && core->levelManager ? core->levelManager->GetPrecentOfLevel(0.1f) : 0;
    PayExp(expAmountLose);
    if (loseWindow) loseWindow->CloseWhenIdle();
}

