/*
 * Keeps the coin counter's roll state: Wake seeds it from the core's balance, a money update
 * changes only the target, and Update hands everything to CounterRoll each frame.
 */
#include "game/ui/MoneyDrawUI.h"

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "game/ui/CounterRoll.h"

void MoneyDrawUI::Wake() {
    sizeDownSpeed = 1;
    moneySpeedReachValue = 2;
    GameCore* core = GameCore::instance;
    if (!core) Log::Warning("counter: no game core; the coin counter stays at 0");
    CounterRoll::Begin(money, core ? core->moneyAmount() : 0, earnPulse, sum, currentSum, sizeDefault, sizeEarn, shown);
    if (core) changed = core->OnMoneyUpdate.Subscribe(this, [this](int amount) { AddMoney(amount); });
}

// The amount replaces the target instead of adding to it, so callers pass a total.
void MoneyDrawUI::AddMoney(int amount) {
    t = 0;
    v = 1;
    sum = static_cast<float>(amount);
}

void MoneyDrawUI::Update() {
    CounterRoll::Frame(money, time().deltaTime, sizeDefault, sizeEarn, v, sizeDownSpeed, t, moneySpeedReachValue, sum, currentSum, shown);
}
