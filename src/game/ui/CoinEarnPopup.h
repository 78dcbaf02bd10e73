#pragma once
// A coin of a reward burst: flies to the coin counter and credits its coins on arrival.
#include "game/ui/FlyingReward.h"

class CoinEarnPopup : public FlyingReward {
public:
    int amountAdd = 0;

protected:
    void Credit() override;
    void PlayArrival() override;
};
