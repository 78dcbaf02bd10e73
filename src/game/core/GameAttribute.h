#pragma once
// One upgradable attribute of the shark (size, speed or strength): a stored level and a price curve.
#include <string>

#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class GameAttribute : public Component {
public:
    std::string attributeName;  // the stored key of the level, and the first word of the upgrade text
    Curve priceCurve;           // price of the next upgrade by level
    int currentLvl = 0;
    int currentPrice = 0;
    int upgradeAmount = 1;
    bool isLoaded = false;
    Event<> OnUpgrade;

    void Wake() override;
    void Start() override { UpdateStats(); }

    // The curve at the current level, rounded half to even, held inside the int range.
    int CalculatePriceToUpgrade() const;
    void UpdateStats();
    void Load();
    void Save();
    // Sets the level and stores it without refreshing anything else (the prestige reset).
    void ResetLevel(int lvl);
};
