#pragma once
// Sends flying objects (a seagull, later a small plane) across the sky ahead of the shark, one each
// time the steering point passes the last; the size level picks which, how high and how far apart.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/bonus/PlacedAhead.h"

class GameAttribute;
class GameObject;
class FlyBonusWindow;
class PlayerController;
class SeagullFly;

struct FlyBonusData {
    int sizeStart = 0;
    std::string flyObject;  // the prey template that flies
    float spawnHeight = 0;
    float spawnTime = 20;   // seconds of the shark's travel between two
};

class FlyBonusSpawnManager : public Component {
public:
    std::vector<FlyBonusData> flyObjects;  // by ascending sizeStart
    GameAttribute* sizeAtt = nullptr;
    glm::vec3 lastPos{0, 0, 0};
    PlayerController* playerController = nullptr;
    bool bShouldSpawn = true;
    bool bTutorial = false;
    float minDistance = 30;  // the nearest a flying object is placed when a row asks for no distance
    std::function<GameObject*(const std::string& templateName, glm::vec3 at)> spawnFlyObject;
    float lastDistance = 0;  // how far ahead the last one went
    int placed = 0;
    struct Flying {
        Handle<GameObject> root;  // the loop that carries it
        Handle<SeagullFly> fly;   // the flyer, which the mouth takes away from its loop
    };
    std::vector<Flying> flying;  // placed and not yet caught or gone
    // Catching one of ours opens this window with the cheapest upgrade times the factor.
    FlyBonusWindow* window = nullptr;
    float rewardPriceFactor = 0.6f;

    FlyBonusSpawnManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void SpawnObj();
    // The current row's flying object with its flyer starting at `at` (the debug panel's), tracked as a placed one.
    GameObject* PlaceAt(glm::vec3 at);
    // Off stops placing and takes away the flying objects still in the air; on places the next one at once.
    void SetPlacing(bool on);
    // The row for the current size level; null when the table is empty.
    const FlyBonusData* GetWorld() const;
    float CalculateDistance(const FlyBonusData& row);

private:
    GameObject* Place(const FlyBonusData& row, glm::vec3 at);
    PlacedAhead ahead;
    bool warnedEmpty = false, warnedDistance = false;
};
