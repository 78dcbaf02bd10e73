#include "game/ui/DiamondDrawUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"

void DiamondDrawUI::Wake() {
    sizeDownSpeed = 1;
    diamondSpeedReachValue = 2;
    GameCore* core = GameCore::instance;
    if (!core) Log::Warning("counter: no game core; the gem counter stays at 0");
    sum = currentSum = core ? static_cast<float>(core->diamondAmount()) : 0.0f;
    if (money) sizeDefault = sizeEarn = {money->gameObject->transform.localScale.x, money->gameObject->transform.localScale.y};
    sizeEarn *= earnPulse;
    if (core) changed = core->OnDiamondUpdate.Subscribe(this, [this](int amount) { AddDiamond(amount); });
    if (money) money->text = MoneyConvertor::Convert(static_cast<int>(std::nearbyint(currentSum)));
}

void DiamondDrawUI::AddDiamond(int amount) {
    t = 0;
    v = 1;
    sum = static_cast<float>(amount);
}

void DiamondDrawUI::Update() {
    const float dt = time().deltaTime;
    if (!money) return;
    glm::vec3& scale = money->gameObject->transform.localScale;
    if (v > 0) {
        v -= sizeDownSpeed * dt;
        const glm::vec2 s = sizeDefault + (sizeEarn - sizeDefault) * std::clamp(v, 0.0f, 1.0f);
        scale = {s.x, s.y, scale.z};
    }
    t = diamondSpeedReachValue > 0 ? t + dt / diamondSpeedReachValue : 1.0f;
    currentSum += (sum - currentSum) * std::clamp(t, 0.0f, 1.0f);
    money->text = MoneyConvertor::Convert(GameCore::Saturate(static_cast<int64_t>(std::nearbyint(static_cast<double>(currentSum)))));
}
