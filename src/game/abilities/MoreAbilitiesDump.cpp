/*
 * Copies counters and on/off state from the core's ability controllers into the JSON entries named
 * after each ability. The core is only read, and an ability whose controller is not set adds
 * nothing here.
 */
#include "game/abilities/MoreAbilitiesDump.h"

#include "engine/scene/GameObject.h"
#include "game/abilities/SnakeBlowController.h"
#include "game/abilities/SnakeFireBreath.h"
#include "game/abilities/SnakeFireBreathController.h"
#include "game/abilities/SnakeGrowController.h"
#include "game/abilities/SnakeLaser.h"
#include "game/abilities/SnakeLaserController.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/world/behaviours/Magnet.h"

using nlohmann::json;

void DumpAbilityReach(const GameCore& core, json& abilities) {
    if (const SnakeBlowController* blow = core.snakeBlowController; blow && blow->magnet) {
        const Magnet* magnet = blow->magnet->GetComponent<Magnet>();
        // Indexing by name makes the entry if it is missing and otherwise extends it, so fields
        // already there stay.
        json& a = abilities["SnakeBlow"];
        // Reads false as well while a parent of the magnet is inactive.
        a["magnetOn"] = blow->magnet->activeInHierarchy();
        a["pulled"] = magnet ? magnet->pulled : 0;
        a["preyEaten"] = magnet ? magnet->eaten : 0;
    }
    if (const SnakeLaserController* laser = core.snakeLaserController) {
        json& a = abilities["LaserEye"];
        a["preyEaten"] = laser->Eaten();
        a["hits"] = laser->Hits();
        // The left beam speaks for both, since the two are built with the same distance values; 0
        // when there is no left beam.
        a["reach"] = laser->snakeLaserLeft ? laser->snakeLaserLeft->MaxLength : 0.0f;
    }
    if (const SnakeFireBreathController* fire = core.snakeFireBreathController; fire && fire->fireBreath) {
        json& a = abilities["SnakeFireBreath"];
        a["preyEaten"] = fire->fireBreath->eaten;
        a["knocked"] = fire->fireBreath->knocked;
        a["hits"] = fire->fireBreath->boss.hits;
        a["burning"] = fire->fireBreath->bActivated;
    }
    if (core.snakeGrowController && core.snakeGrowController->controller)
        abilities["SnakeGrow"]["sizeMultiplier"] = core.snakeGrowController->controller->globalSnakeSizeMultiplier;
}
