#pragma once
// A wallet counter (coins or gems, as set): after each change the number shown runs towards the new
// total (a burst of arriving pieces rolls it up), and it reaches the exact total 2 s after the last change.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/GameCore.h"

class Text;

class CurrencyDrawUI : public Component {
public:
    Wallet wallet = Wallet::Coins;  // the wallet it shows
    Text* money = nullptr;
    glm::vec2 sizeDefault{1, 1};  // the text's scale at rest and at a change (both its own scale at wake)
    glm::vec2 sizeEarn{1, 1};
    float earnPulse = 1;  // designer value: sizeEarn = sizeDefault x earnPulse, so a change can pulse
    float v = 0;
    float sizeDownSpeed = 1;
    float sum = 0;
    float currentSum = 0;
    float t = 0;
    float speedReachValue = 2;

    CurrencyDrawUI() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void AddCurrency(int total);

private:
    void Show(int number);
    Subscription changed;
    // The number the text was last given and how it was written, so a frame whose number has not
    // moved (and whose text still says it) formats nothing.
    int shownValue = 0;
    std::string said;
    bool shownAny = false;
};
