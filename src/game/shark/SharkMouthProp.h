#pragma once
// The size model shared by prey and mouth: how big the shark must be for a prey, what a prey is worth.
#include <cmath>

struct SharkMouthProp {
    static constexpr float defSizeToEat = 2.0f;
    static constexpr float sizeToEatPerLvl = 0.17f;
    static constexpr float revanuePerFood = 18.0f;

    // The smallest size level 0..4999 whose mouth reaches `size`; 0 when none does.
    static int GetLvlToEatThisSize(float size) {
        for (int i = 0; i < 5000; i++)
            if (static_cast<float>(i) * sizeToEatPerLvl + defSizeToEat >= size) return i;
        return 0;
    }
    static int GetMoneyAmountPerFood(float foodSize) {
        return static_cast<int>(std::nearbyint(foodSize * revanuePerFood));
    }
};
