#pragma once
// A gem of a reward burst: flies to the gem counter and lands its gems of the burst's grant on arrival.
#include "game/ui/FlyingReward.h"

class DiamondEarnPopup : public FlyingReward {
public:
    int amountAdd = 0;

protected:
    void Credit() override;
    void PlayArrival() override;
};
