#pragma once
// The mini-bosses of content/minibosses.json: the fight's tunables, the spawn clock, and the
// creature templates with the worlds whose sea-floor planes carry them.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Curve.h"
#include "game/core/IncrementalValue.h"

struct MiniBossTemplate {
    std::string name;             // what `debug spawn` and the world lists call it
    int look = 0;                 // its model (MiniBossMeshes)
    IncrementalValue health{300, 40};  // maximum health by size level
    int diamondRewardAmount = 5;
    float walkSpeed = 3, rotateSpeed = 4, distanceToSwitch = 2, attackRate = 1.2f;
    bool bStatic = false, bFightForward = false;
    float size = 6;               // about how long the creature is at scale 1
    std::vector<glm::vec3> waypoints;  // around where it is placed, at scale 1
};

// A world whose sea-floor planes carry mini-bosses, and which.
struct MiniBossWorld {
    std::string world;
    std::vector<std::string> miniBosses;
};

struct MiniBossFightTuning {
    float fightDuration = 15, minAttackSpeed = 1, maxAttackSpeed = 0.35f, addPerClick = 0.1f,
          clickDecreaseSpeed = 0.6f, timerSizeDownSpeed = 3, timerNormalScale = 1, timerPulseScale = 1.35f;
};

struct MiniBossContent {
    MiniBossFightTuning fight;
    float spawnTime = 40;                  // the first interval of the spawn clock
    Curve spawnTimeCurve;                  // later intervals, by size level
    IncrementalValue swimDepth{-3, -0.1f}; // the height they patrol at, by size level
    IncrementalValue scale{1, 0.08f};      // creature and patrol scale, by size level
    std::vector<MiniBossTemplate> templates;
    std::vector<MiniBossWorld> worlds;

    const MiniBossTemplate* Find(const std::string& name) const;
    // The templates the planes of the world named `worldName` carry (empty for none).
    const std::vector<std::string>& CarriedBy(const std::string& worldName) const;
};

bool ReadMiniBossContent(const nlohmann::json& j, const std::string& where, MiniBossContent& out, std::string& error);
