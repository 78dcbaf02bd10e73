/*
 * Spawns pooled popups, hands each one the pool through OnSpawned and then starts it with
 * SetupPopup. World-anchored popups convert their point with ToCanvas and sit under parentPopups,
 * while upgrade texts rise from the origin of a given root. Popups that carry coins have a
 * fallback: if none can be spawned, the amount is credited at once, whereas a text that cannot be
 * spawned is dropped.
 */
#include "game/ui/PopupDrawManagerUI.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/ui/CanvasPoint.h"
#include "game/ui/CurrencyEarnPopup.h"
#include "game/ui/CurrencyPileElement.h"
#include "game/ui/SimpleTextPopup.h"

namespace {
constexpr glm::vec4 kWhite{1, 1, 1, 1};
}  // namespace

// Looks the pool up on first use and keeps it, so a popup asked for before Wake still finds one,
// and a pool set from outside is left in place.
ObjectPool& PopupDrawManagerUI::Pool() {
    if (!popupPool) popupPool = &scene().System<ObjectPool>();
    return *popupPool;
}

void PopupDrawManagerUI::Wake() {
    Pool();
    if (!parentPopups) Log::Warning("popups: no parent for popups; they go under the scene root");
}

// Multiplies in float and rounds to the nearest whole coin; under the default rounding mode halves
// go to the even number. A prey worth 5 at prestige 1.5 and multiplier 1 gives 7.5 and pays 8,
// while at prestige 0.5 it gives 2.5 and pays 2.
int PopupDrawManagerUI::EarnedCoins(int moneyAmount, float prestige, float multiMoney) {
    const float amount = prestige * static_cast<float>(moneyAmount) * multiMoney;
    // Zero times infinity gives NaN, which would fail both range checks below and reach the
    // integer cast, where the result is undefined.
    if (std::isnan(amount)) {
        Log::Warning("popups: the coin multipliers give no number (prestige %g, multiplier %g); paying 0", prestige,
                     multiMoney);
        return 0;
    }
    const double rounded = std::nearbyint(static_cast<double>(amount));
    // As a double, INT64_MAX rounds up to 2^63, one past the largest int64_t, so the test has to
    // be >= to keep that value away from the cast. Infinite products are caught by these two
    // checks as well.
    if (rounded >= static_cast<double>(INT64_MAX)) return GameCore::Saturate(INT64_MAX);
    if (rounded <= static_cast<double>(INT64_MIN)) return GameCore::Saturate(INT64_MIN);
    return GameCore::Saturate(static_cast<int64_t>(rounded));
}

glm::vec2 PopupDrawManagerUI::ToCanvas(glm::vec3 world) const { return CanvasPoint::FromWorld(scene(), canvas, world); }

void PopupDrawManagerUI::ShowCurrencyEarnPopup3D(int moneyAmount, glm::vec3 point) {
    GameCore* core = GameCore::instance;
    // The multipliers live in the core; without one, the plain amount is shown.
    const int amount = core ? EarnedCoins(moneyAmount, core->currentPrestige, core->multiMoney) : moneyAmount;
    GameObject* o = Pool().Spawn("CurrencyEarnPopup", {0, 0, 0}, parentPopups);
    auto* popup = o ? o->GetComponent<CurrencyEarnPopup>() : nullptr;
    if (!popup) {
        Log::Error("popups: no CurrencyEarnPopup to show +%d; crediting it at once", amount);
        // The amount already includes the multipliers, so it is added as it stands.
        if (core) core->AddMoney(amount);
        return;
    }
    popup->OnSpawned(&Pool());
    const glm::vec2 start = ToCanvas(point);
    // The text rises 75 units straight up from the prey's place on the canvas, over 0.3 s.
    popup->SetupPopup(amount, start, start + glm::vec2(0, 75), {1, 1}, kWhite, 0.3f);
}

void PopupDrawManagerUI::CreatePileOfCoins(glm::vec3 /*point*/, int sum) {
    if (SFXManager::instance) SFXManager::instance->PlayCashRegisterSound();
    const glm::vec2 target = CanvasPoint::OfWidget(canvas, coinsRoot);
    const int each = sum / 12;
    GameCore* core = GameCore::instance;
    // Opened before any coin is spawned, since a failed spawn lands its share inside the loop. The
    // total is built from the rounded-down share so that twelve landings match it: 50 gives 4 each
    // and a grant of 48.
    if (core) core->BeginGrant(Wallet::Coins, static_cast<int64_t>(each) * 12);
    for (int i = 0; i < 12; i++) {
        GameObject* o = Pool().Spawn("CurrencyPileElement", {0, 0, 0}, parentPopups);
        auto* coin = o ? o->GetComponent<CurrencyPileElement>() : nullptr;
        if (!coin) {
            Log::Error("popups: no CurrencyPileElement for a coin of %d; crediting it at once", each);
            if (core) core->LandGrant(Wallet::Coins, each);
            continue;
        }
        coin->OnSpawned(&Pool());
        const glm::vec2 start = engine().random.InsideUnitCircle() * 200.0f;
        // A pooled coin may still sit where its last flight ended, so it is moved to the new start
        // before the flight is set up.
        CanvasPoint::Place(o->GetComponent<RectTransform>(), start);
        coin->SetupPopup(each, start, target, {1, 1}, 2.0f);
    }
}

void PopupDrawManagerUI::ShowYouAreNotBigEnoughPopup(int sharkSizeNeed, glm::vec3 point) {
    ShowTextPopup3D("You are not big enough\n <color=red> Need Size <color=yellow> lvl:" + std::to_string(sharkSizeNeed),
                    point, kWhite, {1, 1}, 50, 0.5f);
}

void PopupDrawManagerUI::ShowDamageTextPopup(const std::string& showText, glm::vec3 pointWorld, glm::vec4 color) {
    ShowTextPopup3D(showText, pointWorld, color, {1, 1}, 100, 0.3f);
}

// The text starts at the world point's canvas position and rises by moveYValue, with a small
// random sideways drift so that texts from the same spot do not all follow one line.
void PopupDrawManagerUI::ShowTextPopup3D(const std::string& showText, glm::vec3 point, glm::vec4 color,
                                         glm::vec2 size, float moveYValue, float flyDuration) {
    GameObject* o = Pool().Spawn("SimpleTextPopup", {0, 0, 0}, parentPopups);
    auto* popup = o ? o->GetComponent<SimpleTextPopup>() : nullptr;
    if (!popup) return;
    popup->OnSpawned(&Pool());
    const glm::vec2 start = ToCanvas(point);
    const float drift = static_cast<float>(engine().random.Range(-10, 10));  // -10 to 9
    popup->SetupPopup(start, {start.x + drift, start.y + moveYValue}, showText, size, color, flyDuration);
}

void PopupDrawManagerUI::ShowUpgradeTextPopup(const std::string& showText, glm::vec2 point, GameObject* root) {
    ShowTextPopup2D(showText, point, kWhite, {0.6f, 0.6f}, 100, root, 0.3f);
}

// The point is ignored: the text moves in the root's own coordinates, from (0, 0) to (0,
// moveYValue). An upgrade text therefore rises 100 units from its root, whatever point the caller
// passes.
void PopupDrawManagerUI::ShowTextPopup2D(const std::string& showText, glm::vec2 /*point*/, glm::vec4 color,
                                         glm::vec2 size, float moveYValue, GameObject* root, float flyDuration) {
    if (!root) {
        Log::Warning("popups: '%s' has no root to rise from; shown under the popup parent", showText.c_str());
        // With no root the text is still shown, but it starts from the origin of parentPopups
        // instead of beside a widget.
        root = parentPopups;
    }
    GameObject* o = Pool().Spawn("SimpleTextPopup", {0, 0, 0}, root);
    auto* popup = o ? o->GetComponent<SimpleTextPopup>() : nullptr;
    if (!popup) return;
    popup->OnSpawned(&Pool());
    popup->SetupPopup({0, 0}, {0, moveYValue}, showText, size, color, flyDuration);
}
