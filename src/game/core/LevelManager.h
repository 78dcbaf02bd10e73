#pragma once
// The shark's experience score and level.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class LevelManager : public Component {
public:
    float defaultScoreAmount = 10;  // threshold at level 0
    float scoreAddPerLvl = 5;       // threshold increase per level
    int currentLVL = 0;
    float score = 0;
    float scoreToNextLvlUp = 0;
    bool isLoaded = false;
    Event<> OnLevelUp;

    void Wake() override { Load(); }

    float Threshold(int lvl) const { return defaultScoreAmount + scoreAddPerLvl * static_cast<float>(lvl); }
    float scoreProperty() const { return score; }
    void SetScoreProperty(float value) {
        score = value;
        Save();
    }
    void Save();
    void Load();
};
