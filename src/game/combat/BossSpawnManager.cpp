/*
 * Keeps the boss list and its progress, and tracks the boat now placed. Wake picks the list and
 * restores what was beaten; SpawnBossObject places the first unbeaten boss and remembers its
 * index, which SetBossFinished later uses to mark and store the win. Update ends the summon when
 * the shark leaves the boat behind.
 */
#include "game/combat/BossSpawnManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/combat/BossBoat.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

namespace {
std::string BossKey(int index) { return "Boss_" + std::to_string(index); }
}  // namespace

void BossSpawnManager::Wake() {
    bossInfoData = GameOptions::defaultproperties.Balancing_easy ? &balancing_easy : &balancing_hard;
    if (GameCore* core = GameCore::instance) {
        levelManager = core->levelManager;
        playerController = core->playerController;
    }
    // A beaten boss stays beaten across restarts: its key is read back into the record.
    KeyValueStore* store = engine().store;
    if (!store) return;
    for (size_t i = 0; i < bossInfoData->bossDataList.size(); i++)
        bossInfoData->bossDataList[i].bCompleted = store->GetInt(BossKey(static_cast<int>(i))) == 1;
    if (GameCore* core = GameCore::instance) {
        // BossID holds the last beaten index: a stored 2 with Boss_2 set makes the next index 3,
        // while no entry gives -1 and so 0.
        const int beaten = store->GetInt("BossID", -1);
        // The game core counts the bosses beaten so far, which is the index of the next one.
        core->currentBossID = beaten >= 0 && store->GetInt(BossKey(beaten)) == 1 ? beaten + 1 : 0;
    }
}

void BossSpawnManager::Update() {
    BossBoat* boat = currentBoss.Get();
    if (!boat || boat->Gone() || !playerController || !playerController->pointer) return;
    // The shark advances along positive z: a boat at z 100 counts as passed once the pointer is
    // beyond 140.
    if (playerController->pointer->transform.position().z > boat->transform().position().z + 40) {
        // Cleared before the event, so a listener that summons a new boss does not have its handle
        // wiped afterwards.
        currentBoss.Reset();
        scene().Destroy(boat->gameObject);
        OnPlayerSwimOut.Invoke();
    }
}

BossInfo* BossSpawnManager::GetNextBoss() {
    if (!bossInfoData) return nullptr;
    for (BossInfo& b : bossInfoData->bossDataList)
        if (!b.bCompleted) return &b;
    return nullptr;
}

int BossSpawnManager::IndexOf(const BossInfo* info) const {
    if (!info || !bossInfoData || bossInfoData->bossDataList.empty()) return -1;
    const BossInfo* first = bossInfoData->bossDataList.data();
    // The index comes from the pointer's distance to the first record, so the argument must point
    // into the list; a copy of a record will not do.
    const ptrdiff_t i = info - first;
    return i >= 0 && i < static_cast<ptrdiff_t>(bossInfoData->bossDataList.size()) ? static_cast<int>(i) : -1;
}

float BossSpawnManager::CalculateDistance(float t) const {
    // At a pointer speed of 12, a time of 5 places the boss 60 ahead.
    return (playerController ? playerController->GetPointerSpeed() : 0) * t;
}

void BossSpawnManager::SpawnBossObject(float timeToSpawn) {
    BossInfo* next = GetNextBoss();
    if (!next || !playerController || !playerController->pointer) return;
    const glm::vec3 p = playerController->pointer->transform.position();
    const glm::vec3 at{p.x, spawnHeight, p.z + CalculateDistance(timeToSpawn)};
    if (BossBoat* old = currentBoss.Get()) scene().Destroy(old->gameObject);
    currentBoss.Reset();
    currentBossID = IndexOf(next);
    BossBoat* boat = bossObject ? bossObject(*next, at) : nullptr;
    if (!boat) {
        Log::Warning("boss %d has no boat to place", currentBossID);
        return;
    }
    currentBoss = boat;
    boat->SetHealth(next->bossHealth);
    bSpawned = true;
    Log::Info("boss %d placed at z %.1f with %d health", currentBossID, static_cast<double>(at.z), next->bossHealth);
}

void BossSpawnManager::SetBossFinished() {
    // An index of -1, or one past the list, stops here before anything is stored.
    if (!bossInfoData || currentBossID < 0 || currentBossID >= static_cast<int>(bossInfoData->bossDataList.size())) return;
    bossInfoData->bossDataList[static_cast<size_t>(currentBossID)].bCompleted = true;
    if (KeyValueStore* store = engine().store) {
        store->SetInt(BossKey(currentBossID), 1);
        store->SetInt("BossID", currentBossID);
    }
    if (GameCore* core = GameCore::instance) core->currentBossID = currentBossID + 1;
}
