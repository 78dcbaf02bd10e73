/*
 * Shows the strength hint only on frames when the upgrade is affordable, once a boss window has
 * closed. If the stored flag is set, Wake returns before subscribing, so nothing here turns the
 * hint on again.
 */
#include "game/combat/BossFightTutorial.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/combat/BossFightUI.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"

void BossFightTutorial::Wake() {
    if (tutorial) tutorial->SetActive(false);
    if (engine().store && engine().store->GetInt("BFUT") != 0) return;
    Log::Info("LOADED STRENTH TUTORIAL");
    if (GameCore::instance) strengthAtt = GameCore::instance->strengthAttribute;
    if (strengthAtt) upgraded = strengthAtt->OnUpgrade.Subscribe(this, [this] { OnStrengthUpgrade(); });
    if (bossFightUI) closed = bossFightUI->OnPlayerClosePopup.Subscribe(this, [this] { OnBossFightFinish(); });
}

void BossFightTutorial::Update() {
    if (bShow && tutorial && strengthAtt) tutorial->SetActive(strengthAtt->bEnoughMoneyToUpgrade());
}

void BossFightTutorial::OnStrengthUpgrade() {
    // An upgrade bought before the first boss window closes neither ends nor records the hint.
    if (!bShow) return;
    bShow = false;
    closed = Subscription{};
    if (tutorial) tutorial->SetActive(false);
    if (engine().store) engine().store->SetInt("BFUT", 1);
}
