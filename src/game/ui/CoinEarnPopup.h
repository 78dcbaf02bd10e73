#pragma once
// A coin of a reward burst: flies to the coin counter and lands its coins of the burst's grant on arrival.
#include "game/ui/FlyingReward.h"

class CoinEarnPopup : public FlyingReward {
public:
    int amountAdd = 0;

protected:
    void Credit() override;
    void PlayArrival() override;
};
