/*
 * Splits a reward into flying icons, giving each flyer component its share and the canvas point of
 * the counter it heads for. Coins and gems first open a grant for exactly what their icons will
 * carry, and a piece that gets no flyer lands its share on the spot, so the grant can still be
 * paid in full. Experience carries its share without a grant, and the chest icon carries no
 * amount. Make builds every icon and puts it at its starting point.
 */
#include "game/ui/MoneyEarnDrawUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/ui/CanvasPoint.h"
#include "game/ui/ChestEarnPopup.h"
#include "game/ui/CoinEarnPopup.h"
#include "game/ui/DiamondEarnPopup.h"
#include "game/ui/ExpEarnPopup.h"

void MoneyEarnDrawUI::Update() {
    if (t > 0) t -= time().deltaTime;
    // A handle gives null once its object is gone, so finished chest icons leave the list here
    // without having to report back.
    std::erase_if(popups, [](const Handle<GameObject>& h) { return !h.Get(); });
}

// Returns null when the template is unset or builds nothing, so callers must check before they
// look for the flyer.
GameObject* MoneyEarnDrawUI::Make(const ObjectPool::Builder& prefab, const char* what, glm::vec2 at) {
    if (!prefab) {
        Log::Error("reward burst: no %s icon template; the icon is skipped", what);
        return nullptr;
    }
    GameObject* o = prefab(scene(), parentPopups);
    if (!o) return nullptr;
    RectTransform* rect = o->GetComponent<RectTransform>();
    // Placing needs a RectTransform, so an icon built without one gets it here.
    if (!rect) rect = o->AddComponent<RectTransform>();
    CanvasPoint::Place(rect, at);
    return o;
}

glm::vec2 MoneyEarnDrawUI::ScatterPoint() { return engine().random.InsideUnitCircle() * 200.0f; }

void MoneyEarnDrawUI::CreatePileOfCoins(glm::vec3 /*point*/, int sum) {
    if (SFXManager::instance) SFXManager::instance->PlayCashRegisterSound();
    const glm::vec2 target = CanvasPoint::OfWidget(canvas, coinsRoot);
    const int each = sum / 12;
    GameCore* core = GameCore::instance;
    // The grant is each x 12, not sum, so that it equals what the twelve pieces land: a sum of 100
    // gives 8 each and a grant of 96. It opens before the loop because a piece without an icon
    // lands inside it.
    if (core) core->BeginGrant(Wallet::Coins, static_cast<int64_t>(each) * 12);
    for (int i = 0; i < 12; i++) {
        GameObject* o = Make(coinPrefab, "coin", ScatterPoint());
        auto* coin = o ? o->GetComponent<CoinEarnPopup>() : nullptr;
        if (!coin) {
            if (core) core->LandGrant(Wallet::Coins, each);  // no icon to fly: its share lands at once
            continue;
        }
        coin->amountAdd = each;
        coin->point = target;
    }
}

void MoneyEarnDrawUI::CreatePileOfDiamonds(glm::vec3 /*point*/, int sum) {
    if (SFXManager::instance) SFXManager::instance->PlayCashRegisterSound();
    if (sum <= 0) return;
    const int count = std::min(sum, 20);
    // A sum of 7 makes 7 gems of 1, while 45 makes 20 gems of 2 and a grant of 40.
    const int each = sum <= 20 ? 1 : sum / 20;
    const glm::vec2 target = CanvasPoint::OfWidget(canvas, diamondsRootPosition);
    GameCore* core = GameCore::instance;
    if (core) core->BeginGrant(Wallet::Gems, static_cast<int64_t>(each) * count);
    for (int i = 0; i < count; i++) {
        GameObject* o = Make(diamondPrefab, "gem", ScatterPoint());
        auto* gem = o ? o->GetComponent<DiamondEarnPopup>() : nullptr;
        if (!gem) {
            if (core) core->LandGrant(Wallet::Gems, each);
            continue;
        }
        gem->amountAdd = each;
        gem->point = target;
    }
}

void MoneyEarnDrawUI::CreatePileOfExp(glm::vec3 /*point*/, float sum) {
    const glm::vec2 target = CanvasPoint::OfWidget(canvas, expRoot);
    for (int i = 0; i < 12; i++) {
        GameObject* o = Make(expPrefab, "experience", ScatterPoint());
        auto* spark = o ? o->GetComponent<ExpEarnPopup>() : nullptr;
        if (!spark) continue;
        // The division is in float, so fractions survive: 30 gives each spark 2.5.
        spark->amountAdd = sum / 12;
        spark->point = target;
    }
}

void MoneyEarnDrawUI::ShowChestBonus(glm::vec3 point) {
    // Unlike the piles, which ignore their point, the chest starts where the world point appears
    // on the canvas.
    GameObject* o = Make(chestPrefab, "chest", CanvasPoint::FromWorld(scene(), canvas, point));
    auto* chest = o ? o->GetComponent<ChestEarnPopup>() : nullptr;
    if (!chest) return;
    popups.push_back(Handle<GameObject>(o));
    chest->point = CanvasPoint::OfWidget(canvas, pirateChestRoot);
}
