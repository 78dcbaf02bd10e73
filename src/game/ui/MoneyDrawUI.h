#pragma once
// The coin counter: after each change the number shown runs towards the new total (a burst of
// arriving coins rolls it up), and it reaches the exact total 2 s after the last change.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/CounterRoll.h"

class Text;

class MoneyDrawUI : public Component {
public:
    Text* money = nullptr;
    glm::vec2 sizeDefault{1, 1};  // the text's scale at rest and at a change (both its own scale at wake)
    glm::vec2 sizeEarn{1, 1};
    float earnPulse = 1;  // designer value: sizeEarn = sizeDefault x earnPulse, so a change can pulse
    float v = 0;
    float sizeDownSpeed = 1;
    float sum = 0;
    float currentSum = 0;
    float t = 0;
    float moneySpeedReachValue = 2;

    MoneyDrawUI() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void AddMoney(int amount);

private:
    Subscription changed;
    CounterRoll::Shown shown;
};
