/*
 * Places one randomly chosen mini-boss on a plane as it starts, if the manager's spawn clock is
 * ready. The ready flag is cleared only after a successful build, so a failed one leaves the
 * chance to a later plane.
 */
#include "game/combat/MiniBossPlaneController.h"

#include "engine/scene/Engine.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/core/GameCore.h"

void MiniBossPlaneController::Start() {
    MiniBossFightManager* manager = GameCore::instance ? GameCore::instance->miniBossFightManager : nullptr;
    if (manager && manager->bReadyToSpawn && SpawnBoss()) manager->bReadyToSpawn = false;
}

bool MiniBossPlaneController::SpawnBoss() {
    // A plane with no candidates spawns nothing and leaves the clock ready for the next.
    if (miniBosses.empty() || !build) return false;
    MiniBossFightManager* manager = GameCore::instance ? GameCore::instance->miniBossFightManager : nullptr;
    const int n = static_cast<int>(miniBosses.size());
    // The manager's own random stream comes first; the engine's is used only when there is no
    // manager.
    const int i = manager ? manager->random.Range(0, n) : engine().random.Range(0, n);
    spawned = build(gameObject, miniBosses[static_cast<size_t>(i)]);
    return bool(spawned);
}
