/*
 * Gives testers a shortcut past the boss wait and writes the fight's state into the dump. Both
 * start from BossFightManager and its spawner, and do nothing to the scene when either is absent:
 * the command returns an error text, the dump leaves out its boss entry.
 */
#include "game/combat/BossDebug.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "game/combat/BossBoat.h"
#include "game/combat/BossFightManager.h"
#include "game/combat/BossFightUI.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

std::string BossDebugCommand(Engine&, const std::vector<std::string>& words) {
    GameCore* core = GameCore::instance;
    BossFightManager* m = core ? core->bossFightManager : nullptr;
    if (words.size() != 2 || words[1] != "ready") return "debug boss needs ready";
    if (!m || !m->bossSpawnManager) return "debug boss: no boss fights in this scene";
    // A boss already chosen by the manager is kept. Setting the timer to that boss's full wait
    // makes Ready true, so the button can be pressed without waiting.
    BossInfo* next = m->currentBoss ? m->currentBoss : m->bossSpawnManager->GetNextBoss();
    if (!next) return "debug boss: every boss is beaten";
    m->currentBoss = next;
    m->timer = next->timeToSpawn;
    return "";
}

void DumpBoss(Scene& scene, nlohmann::json& out) {
    const BossFightManager* m = scene.FindComponent<BossFightManager>();
    if (!m || !m->bossSpawnManager) return;
    BossSpawnManager* spawner = m->bossSpawnManager;
    const BossFightUI* ui = scene.FindComponent<BossFightUI>();
    const BossBoat* boat = spawner->currentBoss.Get();
    // The fight window's boat is used when the spawner's handle is empty.
    if (!boat && ui) boat = ui->currentBoss.Get();
    const PlayerController* player = PlayerController::instance;
    // The tests run from the latest stage back to the earliest, since several can hold at once: an
    // open result window wins over a fight, and a fight over the summon flag.
    const char* state = "waiting";
    if (ui && ui->rewardOpen()) state = "won";
    else if ((ui && ui->loseOpen()) || (boat && boat->currentState == BossState::Lose)) state = "lost";
    else if (player && player->currentState == SharkState::BossFight) state = "fighting";
    else if (m->bFight) state = "summoned";
    nlohmann::json b = nlohmann::json::object();
    b["next"] = spawner->IndexOf(spawner->GetNextBoss());
    b["wait"] = m->timer;
    b["need"] = m->currentBoss ? m->currentBoss->timeToSpawn : 0.0f;
    b["state"] = state;
    // Null means there is no boat, which keeps that apart from a boat at 0 health.
    b["health"] = boat ? nlohmann::json(boat->health) : nlohmann::json(nullptr);
    // Positive when the boat has the larger z: a boat at 30 and a pointer at 20 give 10.
    b["placedAhead"] = boat && player && player->pointer
                           ? nlohmann::json(boat->transform().position().z - player->pointer->transform.position().z)
                           : nlohmann::json(nullptr);
    out["boss"] = b;
}
