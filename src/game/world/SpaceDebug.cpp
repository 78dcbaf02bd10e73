/*
 * Takes a read-only snapshot of the space mode for the dump: the manager's flags first, then a
 * walk over the spawner's live planes to count the uneaten prey and find its height range. Without
 * a manager no "space" entry is written.
 */
#include "game/world/SpaceDebug.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"
#include "game/world/FoodSpawners.h"
#include "game/world/SpaceModeManager.h"

void DumpSpace(Scene& scene, nlohmann::json& out) {
    const SpaceModeManager* space = scene.FindComponent<SpaceModeManager>();
    if (!space) return;
    nlohmann::json s = nlohmann::json::object();
    s["ready"] = space->bTransitionReady;
    // bExecute stays set after arrival, so it takes both flags to tell the climb itself.
    s["inTransition"] = space->bExecute && !space->bInSpace;
    s["inSpace"] = space->bInSpace;
    s["jumpWaiting"] = space->bJumpWaiting;
    s["climb"] = space->climb();
    s["eatenInSpace"] = space->eatenInSpace;
    int planes = 0, prey = 0;
    float lowest = 0, highest = 0;
    if (const SpaceFoodSpawnManager* spawner = scene.FindComponent<SpaceFoodSpawnManager>()) {
        std::vector<FoodObject*> foods;
        for (const auto& h : spawner->spawnedFoodPlanes)
            if (const GameObject* plane = h.Get()) {
                planes++;
                foods.clear();
                plane->GetComponentsInChildren(foods);
                for (const FoodObject* f : foods) {
                    if (f->bEated) continue;
                    const float y = f->transform().position().y;
                    // The first prey seeds both bounds; starting from 0 would pin the lowest at 0
                    // for prey at 4990 and 5010. With no prey both stay 0.
                    lowest = prey == 0 ? y : std::min(lowest, y);
                    highest = prey == 0 ? y : std::max(highest, y);
                    prey++;
                }
            }
        s["planesLaid"] = spawner->planesLaid;
    }
    s["planes"] = planes;
    s["prey"] = prey;
    s["preyLowest"] = lowest;
    s["preyHighest"] = highest;
    out["space"] = s;
}
