/*
 * Picks an index by running total: weights 1 and 3 with r = 0.5 give target 2, so the walk passes
 * 1 and returns index 1.
 */
#include "game/world/FoodData.h"

int PickByWeight(const std::vector<FoodDataManual>& list, float totalPrecentage, float r) {
    if (list.empty()) return -1;
    const float target = r * totalPrecentage;
    size_t index = 0;
    float sum = list[0].chanceToSpawn;
    while (sum < target) {
        // Rounding can leave the sum just short of the target; the last entry then wins.
        if (index + 1 >= list.size()) break;
        index++;
        sum += list[index].chanceToSpawn;
    }
    return static_cast<int>(index);
}
