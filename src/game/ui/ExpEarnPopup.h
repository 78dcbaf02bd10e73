#pragma once
// A spark of experience from a reward burst: flies to the level bar and adds to the score on arrival.
#include "game/ui/FlyingReward.h"

class ExpEarnPopup : public FlyingReward {
public:
    float amountAdd = 0;

protected:
    void Credit() override;
    void PlayArrival() override;
};
