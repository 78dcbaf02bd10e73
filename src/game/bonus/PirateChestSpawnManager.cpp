/*
 * Keeps a mark ahead of the steering point and builds a new chest further on each time the point
 * passes it. Update first applies any world recentring to the mark and the floating chests, and
 * only then compares positions, so both sides are in the same coordinates.
 */
#include "game/bonus/PirateChestSpawnManager.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bonus/PirateChest.h"
#include "game/core/GameCore.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"

void PirateChestSpawnManager::Wake() {
    if (!playerController && GameCore::instance) playerController = GameCore::instance->playerController;
}

void PirateChestSpawnManager::Start() {
    ahead.Begin(scene());
    if (bShouldSpawn) SpawnChest();
}

void PirateChestSpawnManager::Update() {
    if (!playerController || !playerController->pointer) return;
    const float dz = ahead.TakeShift();
    // Without this the mark would stay ahead by the recentred distance and the next chest would
    // come late.
    lastPos.z -= dz;
    auto root = [](Handle<GameObject>& h) -> Handle<GameObject>& { return h; };
    PlacedAhead::Follow(scene(), floating, dz, playerController->pointer->transform.position().z, root);
    if (bShouldSpawn && playerController->pointer->transform.position().z > lastPos.z) SpawnChest();
}

void PirateChestSpawnManager::SpawnChest() {
    if (!playerController || !playerController->pointer || !pirateChest) return;
    const glm::vec3 p = playerController->pointer->transform.position();
    // The upper bound is raised to the lower one if they are set the wrong way round.
    const float seconds = bTutorial ? tutorialSeconds : engine().random.Range(minSeconds, std::max(minSeconds, maxSeconds));
    const float distance = playerController->GetPointerSpeed() * seconds;
    // At speed 10 and 60 seconds the chest lies 600 units ahead. The mark moves before the chest
    // is built, so a failed build waits for the next mark instead of retrying every frame.
    lastPos = {bTutorial ? p.x : 0.0f, spawnHeight, p.z + distance};
    GameObject* chest = pirateChest(lastPos);
    if (!chest) return;
    currentChest = Handle<GameObject>(chest);
    floating.erase(std::remove_if(floating.begin(), floating.end(), [](const Handle<GameObject>& h) { return !h; }), floating.end());
    floating.push_back(currentChest);
    placed++;
    if (auto* c = chest->GetComponent<PirateChest>(); c && c->pointer) c->pointer->SetActive(bTutorial);
}

void PirateChestSpawnManager::SetPlacing(bool on) {
    bShouldSpawn = on;
    if (on) {
        SpawnChest();
        return;
    }
    for (auto& h : floating)
        if (h) scene().Destroy(h.Get());
    floating.clear();
}
