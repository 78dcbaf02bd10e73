/*
 * Runs an offer from button to window to sharknado. Activate puts the button up and Update counts
 * it down while bShow is set; ShowWindow stops that count and opens the window, and
 * GivePlayerSharknadoEffect starts the run, called by the free button, by the reward grant, or
 * directly when there is no GameAdsManager. bShow, bWork and bSharknadoActive mark these three
 * stages, and each step clears the flag of the one before it. Finish, CloseWindow and Withdraw
 * lead back to rest.
 */
#include "game/bonus/SnakenadoUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusKit.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/ui/GameWindowObject.h"

void SnakenadoUI::Wake() {
    TakeRestingScale();
    Wire(offerButton, taps[0], [this] { TakeOffer(); });
    Wire(closeWindowButton, taps[1], [this] { CloseWindow(); });
    Wire(sharknadoActiveButton, taps[2], [this] { ShowWindow(); });
    Wire(collectFreeSnakenado, taps[3], [this] { GivePlayerSharknadoEffect(); });
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(false);
}

void SnakenadoUI::Start() {
    if (GameAdsManager::instance)
        GameAdsManager::instance->SetGrant(GameAdsManager::Reward::Sharknado, this, [this] { GivePlayerSharknadoEffect(); });
}

void SnakenadoUI::Activate() {
    timerToPress = 0;
    if (activateButton) activateButton->SetActive(true);
    bShow = true;
}

void SnakenadoUI::ShowWindow() {
    // The button must be up; a press while the window is open or a sharknado of this offer runs
    // does nothing.
    if (bWork || bSharknadoActive || !activateButton || !activateButton->activeSelf()) return;
    bShow = false;
    BonusKit::Click(engine());
    // The free take is used up by the first showing, taken or not.
    const bool freeTaken = engine().store && engine().store->GetInt("bFirstSnakenado") != 0;
    if (offerButton) offerButton->gameObject->SetActive(freeTaken);
    if (collectFreeSnakenado) collectFreeSnakenado->gameObject->SetActive(!freeTaken);
    // With no store nothing remembers the showing, so the free button appears each time.
    if (!freeTaken && engine().store) engine().store->SetInt("bFirstSnakenado", 1);
    bWork = true;
    if (mainWindowObject) mainWindowObject->ShowWindow();
}

void SnakenadoUI::TakeOffer() {
    if (!bWork) return;
    BonusKit::Click(engine());
    // This call leaves the window open; it is closed when the grant reaches
    // GivePlayerSharknadoEffect.
    if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::Sharknado);
    else GivePlayerSharknadoEffect();
}

void SnakenadoUI::GivePlayerSharknadoEffect() {
    // bWork is not required, so a grant that comes after the window has closed can still start the
    // sharknado. A refusal by CanStart leaves the window and the flags as they were.
    if (bSharknadoActive || !BonusKit::CanStart("sharknado offer")) return;
    BonusKit::Click(engine());
    bSharknadoActive = true;
    sharknadoTimer = BonusKit::kSharknadoSeconds;
    if (sharknadoTimer_text) sharknadoTimer_text->text = BonusKit::Countdown(sharknadoTimer);
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(true);
    if (activateButton) activateButton->SetActive(false);
    if (mainWindowObject && bWork) mainWindowObject->CloseWindow();
    bWork = false;
    bShow = false;
    timerToPress = 0;
    BonusKit::Start();
    OnSharknadoStarted.Invoke();
}

void SnakenadoUI::CloseWindow() {
    if (!bWork) return;
    OnBonusClosed();
    BonusKit::Click(engine());
    bWork = false;
    bShow = false;
    timerToPress = 0;
    if (activateButton) activateButton->SetActive(false);
    if (mainWindowObject) mainWindowObject->CloseWindow();
}

void SnakenadoUI::HidePopup() {
    // A sharknado already taken carries on to its own end; only an offer is withdrawn.
    if (bSharknadoActive) return;
    OnBonusEnded();
    Withdraw();
}

void SnakenadoUI::Withdraw() {
    PutButtonAway();
    bShow = false;
    // The window is not closed here: clearing bWork leaves that to KeepClosedUnless in the next
    // Update.
    bWork = false;
}

void SnakenadoUI::Update() {
    if (mainWindowObject) mainWindowObject->KeepClosedUnless(bWork);
    const float dt = time().deltaTime;
    if (bShow && CountDown(sharknadoIcon)) {
        OnBonusEnded();
        Withdraw();
    }
    if (!bSharknadoActive) return;
    const PlayerController* player = GameCore::instance ? GameCore::instance->playerController : nullptr;
    // Something else took the shark out of the tornado (a boss fight began): this sharknado is over.
    if (player && player->currentState != SharkState::Sharknado) sharknadoTimer = 0;
    else sharknadoTimer -= dt;
    // A forced end has just set the timer to zero, so the text is brought up to date before Finish
    // runs in the same frame.
    if (sharknadoTimer_text) sharknadoTimer_text->text = BonusKit::Countdown(sharknadoTimer);
    if (sharknadoTimer <= 0) Finish();
}

void SnakenadoUI::Finish() {
    bWork = false;
    bSharknadoActive = false;
    timerToPress = 0;
    sharknadoTimer = 0;
    // For a taken offer this report comes when the run is over, not when the offer is taken.
    OnBonusEnded();
    BonusKit::End();
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(false);
    if (activateButton) activateButton->SetActive(false);
    if (sharknadoActiveButton) sharknadoActiveButton->interactable = true;
    bShow = false;
    OnSharknadoEnded.Invoke();
}
