#pragma once
// The game scene with an empty sea: no food planes, chests, flying bonuses or mini-bosses but those a test adds.
#include "game/GameTestRig.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/world/FoodSpawners.h"
#include "game/world/behaviours/MiniBossController.h"

inline void ClearTheSea(GameTestRig& rig) {
    Scene& scene = rig.scene();
    for (FoodSpawnerBase* spawner : scene.FindComponents<FoodSpawnerBase>()) {
        spawner->SetEnabled(false);
        for (auto& plane : spawner->spawnedFoodPlanes)
            if (plane) scene.Destroy(plane.Get());
    }
    scene.FindComponent<PirateChestSpawnManager>()->SetPlacing(false);
    scene.FindComponent<FlyBonusSpawnManager>()->SetPlacing(false);
    if (auto* miniBosses = scene.FindComponent<MiniBossFightManager>()) {  // no plane carries a mini-boss
        miniBosses->bReadyToSpawn = false;
        miniBosses->spawnTime = 1e9f;
    }
    for (MiniBossController* m : scene.FindComponents<MiniBossController>()) scene.Destroy(m->gameObject);
    rig.Frames(1);
}
