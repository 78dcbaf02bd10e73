#pragma once
// Designer values of the pirate chests and the flying bonuses (content/chests.json).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/bonus/FlyBonusSpawnManager.h"

struct ChestContent {
    float spawnHeight = 0.2f;
    float minSeconds = 60, maxSeconds = 120, tutorialSeconds = 15;
    float beamTop = 20;
    float size = 1.2f;  // the chest's reach for the mouth and its look
    float lockSeconds = 240;
    int maxChests = 4;
    int rewardMin = 6, rewardMaxExclusive = 9;
    float flyMinDistance = 30;
    float flyRewardPriceFactor = 0.6f;
    std::vector<FlyBonusData> flyObjects;
};

// False with `error` naming the field when a value is malformed. An empty or missing table of
// flying objects is allowed: it places none, with a warning.
bool LoadChestContent(const nlohmann::json& j, ChestContent& out, const std::string& where, std::string& error);
