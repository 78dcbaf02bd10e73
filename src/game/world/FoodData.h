#pragma once
// The prey lists the spawners choose from. A prey template is named; PreyLibrary builds it.
#include <string>
#include <vector>

// One prey template for the size-sorted spawner: its size and the boss progress it needs.
struct FoodData {
    std::string food;
    float size = 0;  // the template's sizeR
    int lvl = 0;
    float GetSize() const { return size; }
};

struct FoodDataList {
    std::vector<FoodData> foodDataList;
};

// One prey template of a weighted list.
struct FoodDataManual {
    std::string food;
    float chanceToSpawn = 1;
};

// One band of prey: its templates by weight and how many a plane holds.
struct FoodDataListManual {
    std::string desciption;
    int foodAmountIOS = 0;
    int foodAmount = 0;
    int foodAmountAndroid = 0;
    std::vector<FoodDataManual> foodDataList;
    float minSizeToEat = 0;
    float maxSizeToEat = 0;
};

// The prey mix from a size level on.
struct FoodWorldPlane {
    std::string worldName;
    int sizeStart = 0;
    FoodDataListManual food;
};

// Index of the weighted pick for a draw r in [0, 1]: walks the list in order until the running
// total reaches r × total. -1 for an empty list.
int PickByWeight(const std::vector<FoodDataManual>& list, float totalPrecentage, float r);

// The shared choose-by-level rule: entry i when its start is below L and the next one's is at least
// L; the last when L reaches its start; the first when none qualifies. -1 for an empty list.
template <typename T, typename Start>
int ChooseByLevel(const std::vector<T>& list, int level, Start start) {
    if (list.empty()) return -1;
    for (size_t i = 0; i < list.size(); i++) {
        const bool last = i + 1 == list.size();
        if (!last && start(list[i]) < level && start(list[i + 1]) >= level) return static_cast<int>(i);
        if (last && level >= start(list[i])) return static_cast<int>(i);
    }
    return 0;
}
