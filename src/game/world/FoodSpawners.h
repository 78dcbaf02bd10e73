#pragma once
// Prey is laid ahead of the shark in food planes: strips of ocean along z, each filled at once and
// removed with its remaining prey once the shark has left it far enough behind. The spawners share
// one design (FoodSpawnerBase) and differ in where their prey list comes from and how they pick.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/core/IncrementalValue.h"
#include "game/world/FoodData.h"

class GameAttribute;
class GameObject;
class PreyLibrary;

class FoodSpawnerBase : public Component {
public:
    float foodPlaneSize = 0;
    float totalPrecentage = 0;
    std::vector<Handle<GameObject>> spawnedFoodPlanes;
    IncrementalValue sharkSizeProperties;  // extra look-ahead by size level
    GameObject* player = nullptr;          // the shark
    float spawnZ = 0;
    int amountOfFoodPlanes = 1;
    GameAttribute* sizeAtt = nullptr;
    bool bSpawning = false;
    int maxFoodCount = 0;
    float spawnRangeZ = 800;
    IncrementalValue spawnBoundsX;
    IncrementalValue spawnBoundsZ;
    IncrementalValue planeAdditionalSize;  // handed to each plane: how far behind the shark it may fall
    long planesLaid = 0;

    FoodSpawnerBase() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

    glm::vec3 GetRandomPoint();
    int SizeLevel() const;
    // Lays one plane at spawnZ now.
    void LayPlane();
    // The world recentring moved everything back by amountZ: the next plane and the laid ones follow,
    // so no spawner leaves a gap or a pile behind a shift.
    void MoveAllPlanesBackByZ(float amountZ);

protected:
    virtual void BeforeLay() {}
    virtual int PreyCount() const { return maxFoodCount; }
    virtual const char* PickPrey() = 0;  // null: nothing to lay
    virtual float PreyHeight() { return 0.0f; }
    virtual bool PrunePlanes() const { return false; }
    virtual bool LogsSpawns() const { return false; }
    virtual void EveryFrame() {}
    float PlaneLength();

private:
    bool warnedLength = false;
};

// The spawner that runs by default: the prey mix follows the size level, plane by plane.
class FoodSpawnManagerGraduate : public FoodSpawnerBase {
public:
    FoodWorldPlane currentFoodWorldPlane;
    std::vector<FoodWorldPlane> foodWorldPlanes;

    void Start() override;

    const FoodWorldPlane& GetFoodPlane() const;
    void spawnFoodPlane_Thread() { LayPlane(); }
    void CalculatePrecentage();

protected:
    void BeforeLay() override;
    int PreyCount() const override;
    const char* PickPrey() override;
    bool PrunePlanes() const override { return true; }
    bool LogsSpawns() const override { return true; }
};

// One fixed weighted list, a fixed count per plane, prey a little above the surface.
class FoodSpawnInstantManager : public FoodSpawnerBase {
public:
    FoodDataListManual foodDataList;
    void Start() override;
    void CalculatePrecentage();

protected:
    void BeforeLay() override { CalculatePrecentage(); }
    const char* PickPrey() override;
    float PreyHeight() override { return 0.2f; }
};

// Prey admitted by boss progress, smaller prey weighted more.
class FoodSpawnManager : public FoodSpawnerBase {
public:
    FoodDataList foodDataList;
    std::vector<FoodData> foodAvailableToSpawn;
    bool bEffectTheBossLvl = false;

    void Start() override;
    void SortFood();
    void CalculatePrecentage();
    bool bFoodSizeInBounds(float size, int lvlBoss) const;

protected:
    void EveryFrame() override;
    void BeforeLay() override;
    const char* PickPrey() override;
    float PreyHeight() override { return 0.2f; }
};

// The space mode's prey, high above the ocean.
class SpaceFoodSpawnManager : public FoodSpawnerBase {
public:
    FoodDataListManual foodDataList;
    bool bEffectTheBossLvl = false;

    void Wake() override;
    void Start() override;
    void CalculatePrecentage();

protected:
    void EveryFrame() override;
    void BeforeLay() override { CalculatePrecentage(); }
    const char* PickPrey() override;
    float PreyHeight() override;
    bool LogsSpawns() const override { return true; }
};

// On each plane: removes it, with its remaining prey, once the shark is far enough past it.
class FoodPlaneController : public Component {
public:
    GameAttribute* sizeAttribute = nullptr;
    IncrementalValue additionalSize;
    GameObject* player = nullptr;

    FoodPlaneController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
};

// Chooses at wake which of the two main spawners runs, from the game options.
class FoodSpawnController : public Component {
public:
    GameObject* foodSpawnInstant = nullptr;
    GameObject* foodSpawnGraduate = nullptr;
    void Wake() override;
};

// A display tool: lines the prey up by size, largest first.
class FoodHierarchyShow : public Component {
public:
    FoodDataList foodDataList;
    std::vector<FoodData> sortedFood;
    float defaultStep = 10;
    float multiSizeStep = 3;
    void Start() override;
};
