#pragma once
// The game scene with an empty sea: no food planes, chests or flying bonuses but those a test adds.
#include "game/GameTestRig.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/world/FoodSpawners.h"

inline void ClearTheSea(GameTestRig& rig) {
    Scene& scene = rig.scene();
    for (FoodSpawnerBase* spawner : scene.FindComponents<FoodSpawnerBase>()) {
        spawner->SetEnabled(false);
        for (auto& plane : spawner->spawnedFoodPlanes)
            if (plane) scene.Destroy(plane.Get());
    }
    scene.FindComponent<PirateChestSpawnManager>()->SetPlacing(false);
    scene.FindComponent<FlyBonusSpawnManager>()->SetPlacing(false);
    rig.Frames(1);
}
