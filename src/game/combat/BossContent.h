#pragma once
// The boss list of content/bosses.json: both balancings in fight order and the boat's tunables.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/IncrementalValue.h"

struct BossInfo {
    int bossHealth = 1000;    // the boat's starting and maximum health
    int bossObject = -1;      // the boat's look (BossMeshes); below 0: no boss template
    bool bCompleted = false;  // beaten; read back from "Boss_" + index at wake
    float timeToSpawn = 60;   // seconds of play the widget needs to fill
};

struct BossInfoDataList {
    std::vector<BossInfo> bossDataList;
};

// The boat's designer values, the same for every boss.
struct BossBoatTuning {
    float maxHitDelay = 1.6f, hitDelayPerTap = 0.12f, punchDuration = 0.3f, beatSpeed = 6;
    float defaultPointsRootZ = -3.5f, pointRootZAddPerLvl = -0.004f;
    IncrementalValue detectRadius{7, 0.02f};
};

struct BossContent {
    BossInfoDataList balancing_easy, balancing_hard;
    float spawnHeight = 0;
    BossBoatTuning boat;
};

bool ReadBossContent(const nlohmann::json& j, const std::string& where, BossContent& out, std::string& error);
