#pragma once
// A designer-set quantity that grows linearly with a level.
struct IncrementalValue {
    float defaultValue = 0;
    float valueAddPerLvl = 0;
    float GetValue(int lvl) const { return defaultValue + valueAddPerLvl * static_cast<float>(lvl); }
};
