#pragma once
// Places the bosses, one after another in list order, ahead of the shark, and ends the summon when
// the shark has swum 40 past the boat. Progress lives in the list records and the "Boss_" keys.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/combat/BossContent.h"

class BossBoat;
class LevelManager;
class PlayerController;

class BossSpawnManager : public Component {
public:
    BossInfoDataList* bossInfoData = nullptr;  // the balancing in use, chosen at wake
    BossInfoDataList balancing_hard, balancing_easy;
    bool bSpawned = false;
    LevelManager* levelManager = nullptr;
    PlayerController* playerController = nullptr;
    float spawnHeight = 0;
    Handle<BossBoat> currentBoss;
    int currentBossID = 0;
    // Builds the boat of a record at a place (the boss templates are made by code).
    std::function<BossBoat*(const BossInfo&, glm::vec3)> bossObject;
    Event<> OnPlayerSwimOut;

    BossSpawnManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    // The first boss not yet beaten, or null.
    BossInfo* GetNextBoss();
    void SpawnBossObject(float timeToSpawn);
    void SetBossFinished();
    int LoadCurrentBossID() const { return 0; }
    void LoadInfo() {}
    float CalculateDistance(float t) const;
    // The list index of a record of the list in use (-1 for none).
    int IndexOf(const BossInfo* info) const;
};
