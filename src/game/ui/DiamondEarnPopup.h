#pragma once
// A gem of a reward burst: flies to the gem counter and credits its gems on arrival.
#include "game/ui/FlyingReward.h"

class DiamondEarnPopup : public FlyingReward {
public:
    int amountAdd = 0;

protected:
    void Credit() override;
    void PlayArrival() override;
};
