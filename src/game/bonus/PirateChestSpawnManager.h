#pragma once
// Places pirate chests ahead of the shark's steering point, one each time the point passes the last.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/bonus/PlacedAhead.h"

class GameObject;
class PlayerController;

class PirateChestSpawnManager : public Component {
public:
    std::function<GameObject*(glm::vec3 at)> pirateChest;  // builds a chest at a world point
    glm::vec3 lastPos{0, 0, 0};
    float spawnHeight = 3;
    // Seconds of the steering point's travel to the next chest: drawn between the two; fixed in tutorial mode.
    float minSeconds = 60, maxSeconds = 120, tutorialSeconds = 15;
    PlayerController* playerController = nullptr;
    Handle<GameObject> currentChest;
    std::vector<Handle<GameObject>> floating;  // placed and not yet eaten or gone
    bool bShouldSpawn = true;
    bool bTutorial = false;
    int placed = 0;  // chests placed since the scene started

    PirateChestSpawnManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void SpawnChest();
    // Off stops placing and takes away the chests still floating; on places the next one at once.
    void SetPlacing(bool on);

private:
    PlacedAhead ahead;
};
