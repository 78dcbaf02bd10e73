/*
 * Listens for gem changes on the core and leaves the animation to CounterRoll, one Frame call per
 * Update.
 */
#include "game/ui/DiamondDrawUI.h"

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "game/ui/CounterRoll.h"

void DiamondDrawUI::Wake() {
    sizeDownSpeed = 1;
    diamondSpeedReachValue = 2;
    GameCore* core = GameCore::instance;
    if (!core) Log::Warning("counter: no game core; the gem counter stays at 0");
    CounterRoll::Begin(money, core ? core->diamondAmount() : 0, earnPulse, sum, currentSum, sizeDefault, sizeEarn, shown);
    if (core) changed = core->OnDiamondUpdate.Subscribe(this, [this](int amount) { AddDiamond(amount); });
}

void DiamondDrawUI::AddDiamond(int amount) {
    // Restarts the 2 s roll and the pulse from the number now shown; `amount` replaces `sum`, so
    // it is a total and not a gain.
    t = 0;
    v = 1;
    sum = static_cast<float>(amount);
}

void DiamondDrawUI::Update() {
    CounterRoll::Frame(money, time().deltaTime, sizeDefault, sizeEarn, v, sizeDownSpeed, t, diamondSpeedReachValue, sum, currentSum, shown);
}
