/*
 * Alternates between a waiting phase, where the timer fills, and a showing phase, where bShow
 * blocks new popups until the current one reports back. Both reports of both popups lead to
 * PopupGone, which starts the next wait.
 */
#include "game/bonus/PopupBonusManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/bonus/PopupBonusCore.h"
#include "game/bonus/SnakenadoUI.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"

void PopupBonusManager::Wake() {
    PopupBonusCore* both[2] = {vipBonus, sharknado};
    for (int i = 0; i < 2; i++) {
        if (!both[i]) continue;
        // The VIP popup uses subscriptions 0 and 1, the sharknado 2 and 3.
        gone[2 * i] = both[i]->OnPopupEnded.Subscribe(this, [this] { PopupGone(); });
        gone[2 * i + 1] = both[i]->OnPopupClosed.Subscribe(this, [this] { PopupGone(); });
    }
}

void PopupBonusManager::PopupGone() {
    timer = 0;
    bShow = false;
}

void PopupBonusManager::Update() {
    const PlayerController* player = GameCore::instance ? GameCore::instance->playerController : nullptr;
    if (!bShow) {
        // The timer stays full while the shark spins, so the popup comes as soon as the spin is
        // over, with no second wait.
        if (timer < showBonusTime) timer += time().deltaTime;
        // No new offer while the shark spins: it would have to wait for this sharknado to end anyway.
        else if (!(player && player->currentState == SharkState::Sharknado)) {
            timer = 0;
            bShow = true;
            ShowRandomPopup();
        }
    }
    if (bShow && player && player->currentState == SharkState::MiniBossFight && sharknado) sharknado->HidePopup();
}

void PopupBonusManager::ShowRandomPopup() {
    const int r = engine().random.Range(0, 2);
    // Without a level manager the level counts as 0, which rules out the VIP popup.
    const int level = GameCore::instance && GameCore::instance->levelManager ? GameCore::instance->levelManager->currentLVL : 0;
    PopupBonusCore* pick = PicksVip(level, r) ? vipBonus : static_cast<PopupBonusCore*>(sharknado);
    if (!pick) {
        Log::Warning("bonus popups: the chosen popup is missing from the scene; waiting for the next turn");
        // Clears bShow; otherwise no popup would ever report back and the turns would stop.
        PopupGone();
        return;
    }
    pick->Activate();
}
