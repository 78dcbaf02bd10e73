#include "game/shark/GlobalZController.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "game/shark/PlayerController.h"
#include "game/world/FoodSpawners.h"
#include "game/world/WorldPlanes.h"

void GlobalZController::Start() {
    if (!(rangeZ > 0) && !warnedRange) {
        Log::Warning("world recentring: a distance of %g turns the recentring off", static_cast<double>(rangeZ));
        warnedRange = true;
    }
}

void GlobalZController::AfterUpdate() {
    // Unset or not positive: no recentring at all, rather than a shift every frame.
    if (!(rangeZ > 0) || !playerPointer || !controller || bExecute) return;
    // Only Default starts a shift, so a fight or sharknado delays it until the state returns. With
    // rangeZ 1000, a pointer at 1003 ends at 3.
    if (playerPointer->transform.position().z >= rangeZ && controller->currentState == SharkState::Default) {
        bExecute = true;
        StartRoutine(Shift());
    }
}

Routine GlobalZController::Shift() {
    controller->currentState = SharkState::WorldTransition;
    co_await WaitSeconds(0.05);
    if (bloodFX) bloodFX->Stop();
    for (GameObject* o : {playerPointer, snake, camera})
        if (o) {
            glm::vec3 p = o->transform.position();
            p.z -= rangeZ;
            o->transform.SetPosition(p);
        }
    // Every spawner follows: the scenery first, the graduate food spawner last, as the world's own
    // order has it; the surface tiles too, so no tile is left standing a recentring away.
    for (WorldStripSpawner* spawner : {static_cast<WorldStripSpawner*>(environmentSpawnManager),
                                       static_cast<WorldStripSpawner*>(oceanWorldGenerator),
                                       static_cast<WorldStripSpawner*>(waterPlaneSpawnManager)})
        if (spawner) spawner->MoveAllPlanesBackByZ(rangeZ);
    for (FoodSpawnerBase* spawner : scene().FindComponents<FoodSpawnerBase>())
        if (spawner != generator) spawner->MoveAllPlanesBackByZ(rangeZ);
    if (generator) generator->MoveAllPlanesBackByZ(rangeZ);
    if (bloodFX) bloodFX->Stop();
    shifts++;
    co_await WaitSeconds(0.05);
    bExecute = false;
    if (bloodFX) bloodFX->Stop();
    controller->currentState = SharkState::Default;
    co_await NextFrame();
}
