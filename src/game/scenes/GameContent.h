#pragma once
// The designer values of content/*.json as plain structs. A missing or malformed file stops the
// start-up with the file and the field named.
#include <string>
#include <vector>

#include "game/bonus/ChestContent.h"
#include "engine/core/Curve.h"
#include "game/abilities/SharkContent.h"
#include "game/core/IncrementalValue.h"
#include "game/combat/BossContent.h"
#include "game/combat/MiniBossContent.h"
#include "game/options/MenuContent.h"
#include "game/world/FoodData.h"
#include "game/world/PreyLibrary.h"
#include "game/world/PreyPacer.h"
#include "game/world/WorldStyle.h"

struct AttributeContent {
    std::string name;
    Curve priceCurve;
};

struct PlayerContent {
    float swipeMulti = 10;
    IncrementalValue horizontalSpeed, verticalSpeed, sharkWaterLvlProperties, sharkMaxYProperties, sharkMinYProperties,
        sharkSizeProperties, sharknadoSizeProperties, pointerSpeedProperties, camPosZProperties, camPosYProperties,
        boundsX, dmg;
    float defaultFOV = 60, rushFOV = 75, sharknadoRotateSpeed = 6, sharkMoveSpeed = 4, sharkRotateSpeed = 6,
          gravity = 5, sideSpeed = 40, swimSpeedFootstep = 0.8f, reqGlobalSnakeSize = 2, jumpHeight = 2,
          cameraPitch = 24, eatSpeed = 10, rangeZ = 1000;
};

// The geometry every food spawner shares.
struct SpawnerContent {
    float spawnZ = 40;
    IncrementalValue spawnBoundsX, spawnBoundsZ, sharkSizeProperties, additionalSize;
};

struct FoodContent {
    std::vector<PreyTemplate> templates;
    SpawnerContent graduate;
    std::vector<FoodWorldPlane> foodWorldPlanes;
    SpawnerContent instant;
    int instantMaxFoodCount = 40;
    FoodDataListManual instantList;
    SpawnerContent space;  // the space prey: its spawnZ is the first plane's lead on the shark
    FoodDataListManual spaceList;
    bool spaceEffectTheBossLvl = false;
    PreyPacing pacing;  // how often far prey move
};

struct GameContent {
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;
    std::string optionsDocument;  // empty: the start-up keeps the built-in options
    float multiMoney = 1;
    float defaultScoreAmount = 10;
    float scoreAddPerLvl = 5;
    std::vector<AttributeContent> attributes;  // size, speed, strength
    int defaultMoney = 100;        // the return reward's floor
    float moneyAddPerLvl = 0.5f;   // return-reward coins per second away per strength level
    Curve prestigeCurve;           // multiplier a prestige adds, by size level
    PlayerContent player;
    FoodContent food;
    SharkContent sharks;  // the roster and the abilities
    WorldContent world;  // the ocean's styles, scenery and look
    ChestContent chests;  // pirate chests and flying bonuses
    BossContent bosses;  // both boss lists in fight order
    MiniBossContent miniBosses;  // the mini-bosses and their fights
    MenuContent menus;  // the start-up controller and the options' sliders
};

bool LoadGameContent(const std::string& folder, GameContent& out, std::string& error);
// The content folder: the one beside the source tree the game was built from.
std::string DefaultContentFolder();
