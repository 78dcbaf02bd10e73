/*
 * Rolls a counter's text towards the wallet total and swells it briefly. The wallet's update event
 * sets the target through AddCurrency, and Update then moves both the number and the text scale
 * from the two timers t and v.
 */
#include "game/ui/CurrencyDrawUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/MoneyConvertor.h"

void CurrencyDrawUI::Wake() {
    // Both speeds are set here, so values given before waking are replaced. The text and earnPulse
    // must be in place by now, as the sizes are taken from them.
    sizeDownSpeed = 1;
    speedReachValue = 2;
    GameCore* core = GameCore::instance;
    if (!core) Log::Warning("counter: no game core; the %s counter stays at 0", wallet == Wallet::Gems ? "gem" : "coin");
    const int total = core ? core->Amount(wallet) : 0;
    sum = currentSum = static_cast<float>(total);
    if (money) {
        const glm::vec3& s = money->gameObject->transform.localScale();
        sizeDefault = sizeEarn = {s.x, s.y};
        sizeEarn *= earnPulse;
        Show(total);
    }
    if (core) changed = core->OnUpdate(wallet).Subscribe(this, [this](int total) { AddCurrency(total); });
}

// Takes the new total, not an amount to add. Restarting t puts off the exact landing with every
// further change.
void CurrencyDrawUI::AddCurrency(int total) {
    t = 0;
    v = 1;
    sum = static_cast<float>(total);
}

void CurrencyDrawUI::Update() {
    if (!money) return;
    const float dt = time().deltaTime;
    Transform& textTransform = money->gameObject->transform;
    if (v > 0) {
        v -= sizeDownSpeed * dt;
        const glm::vec2 s = sizeDefault + (sizeEarn - sizeDefault) * std::clamp(v, 0.0f, 1.0f);
        textTransform.SetLocalScale({s.x, s.y, textTransform.localScale().z});
    }
    // Each frame closes a growing share of the gap, all of it `speedReachValue` seconds after the change.
    t = speedReachValue > 0 ? t + dt / speedReachValue : 1.0f;
    // One second after a change t is 0.5, so that frame closes half of what is left.
    currentSum += (sum - currentSum) * std::clamp(t, 0.0f, 1.0f);
    Show(GameCore::Saturate(static_cast<int64_t>(std::nearbyint(static_cast<double>(currentSum)))));
}

void CurrencyDrawUI::Show(int number) {
    if (shownAny && shownValue == number && money->text == said) return;
    said = MoneyConvertor::Convert(number);
    money->text = said;
    shownValue = number;
    shownAny = true;
}
