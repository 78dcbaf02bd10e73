#pragma once
// Keeps coordinates small on an endless swim: once the pointer has travelled rangeZ, the shark,
// the pointer, the camera and every laid plane are moved back by rangeZ in one step, while the
// player controller waits in its WorldTransition state.
#include "engine/scene/Component.h"

class GameObject;
class ParticleSystem;
class PlayerController;
class FoodSpawnManagerGraduate;
class OceanWorldGenerator;
class EnvironmentSpawnManager;
class WaterPlaneSpawnManager;

class GlobalZController : public Component {
public:
    GameObject* playerPointer = nullptr;
    GameObject* snake = nullptr;
    GameObject* camera = nullptr;
    FoodSpawnManagerGraduate* generator = nullptr;
    OceanWorldGenerator* oceanWorldGenerator = nullptr;  // the sea-floor landmarks
    EnvironmentSpawnManager* environmentSpawnManager = nullptr;  // the banks beside the lane
    WaterPlaneSpawnManager* waterPlaneSpawnManager = nullptr;  // the surface tiles
    ParticleSystem* bloodFX = nullptr;
    PlayerController* controller = nullptr;
    bool bExecute = false;
    bool bPauseGame = false;
    float rangeZ = 1000;
    int shifts = 0;  // how many recentrings ran (the runner reports it)

    GlobalZController() { JoinBeats(Beat::AfterUpdate); }
    void Start() override;
    void AfterUpdate() override;

private:
    Routine Shift();
    bool warnedRange = false;
};
