/*
 * Fills the water ahead of the player with prey, one plane at a time, and drops planes left
 * behind. The base Update measures the next plane and calls LayPlane when the player comes near
 * enough; LayPlane then asks the derived spawner, through its hooks, to refresh its list, give a
 * count and name each prey, which PreyLibrary builds as a child of the plane. spawnZ is the shared
 * cursor, the centre of the next plane. Each plane carries a controller that destroys it later, so
 * the spawner holds only handles, which may go empty.
 */
#include "game/world/FoodSpawners.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/world/PreyLibrary.h"

namespace {
constexpr float kShortestPlane = 1.0f;  // a plane this short still moves the spawner on
}

// ---- the shared design ----

int FoodSpawnerBase::SizeLevel() const { return sizeAtt ? sizeAtt->currentLvl : 0; }

// Derived spawners call this first, because their own set-up may read the size level; without a
// GameCore or a preset attribute the level counts as 0.
void FoodSpawnerBase::Start() {
    if (GameCore* core = GameCore::instance) sizeAtt = core->sizeAttribute;
    amountOfFoodPlanes = 1;
}

float FoodSpawnerBase::PlaneLength() {
    const float length = spawnBoundsZ.GetValue(SizeLevel());
    // A zero or negative length would lay a plane every frame without ever moving on.
    if (!(length >= kShortestPlane)) {
        // The negated test above lets NaN in here too. The flag limits the warning to one per
        // spawner, as this runs every frame.
        if (!warnedLength) {
            Log::Warning("food planes: a plane length of %g at size level %d is too short; using %g",
                         static_cast<double>(length), SizeLevel(), static_cast<double>(kShortestPlane));
            warnedLength = true;
        }
        return kShortestPlane;
    }
    return length;
}

void FoodSpawnerBase::Update() {
    // Runs before the player check, so counts stay current even when no plane can be laid.
    EveryFrame();
    amountOfFoodPlanes = 1;
    foodPlaneSize = PlaneLength();
    if (!player || bSpawning) return;
    // With spawnZ 1000, a plane length of 400 and a look-ahead of 100, the plane is laid once the
    // player passes z 500. The cursor then stands at 1400, so the next waits for z 900. At most
    // one plane is laid per frame.
    const float reach = spawnZ - foodPlaneSize * static_cast<float>(amountOfFoodPlanes) - sharkSizeProperties.GetValue(SizeLevel());
    if (player->transform.position().z > reach) LayPlane();
}

glm::vec3 FoodSpawnerBase::GetRandomPoint() {
    Random& r = engine().random;
    // Half the length either side of spawnZ, so prey stay within their own strip. foodPlaneSize
    // must be up to date, which LayPlane sees to before asking for points.
    spawnRangeZ = foodPlaneSize * 0.5f;
    const float bx = spawnBoundsX.GetValue(SizeLevel());
    // Drawn x, then the height (the space prey's is a draw too), then z.
    const float x = r.Range(-bx, bx);
    const float y = PreyHeight();
    const float z = spawnZ + r.Range(-spawnRangeZ, spawnRangeZ);
    return {x, y, z};
}

void FoodSpawnerBase::LayPlane() {
    // Walks backwards so that an erase does not shift the entries still to be visited.
    if (PrunePlanes())
        for (size_t i = spawnedFoodPlanes.size(); i-- > 0;)
            if (!spawnedFoodPlanes[i]) spawnedFoodPlanes.erase(spawnedFoodPlanes.begin() + static_cast<long>(i));
    // Measured again here because LayPlane can be called directly, without Update having run at
    // the current size level.
    foodPlaneSize = PlaneLength();
    // Must come before PreyCount and PickPrey: the hook refreshes the list, count and total they
    // read.
    BeforeLay();
    bSpawning = true;
    GameObject* plane = scene().CreateObject("FoodPlane");
    plane->transform.SetLocalPosition({0, 0, spawnZ});
    auto* planeController = plane->AddComponent<FoodPlaneController>();
    planeController->additionalSize = planeAdditionalSize;
    planeController->player = player;  // the shark, as the spawner knows it
    // Fills in the spawner's attribute if the controller has found none by itself.
    if (!planeController->sizeAttribute) planeController->sizeAttribute = sizeAtt;
    PreyLibrary& library = scene().System<PreyLibrary>();
    const int count = PreyCount();
    for (int i = 0; i < count; i++) {
        const char* name = PickPrey();
        if (!name) break;  // an empty list lays nothing
        const glm::vec3 world = GetRandomPoint();
        // The point is in world space, but prey hang under the plane, so the plane's position is
        // taken off. The plane has no parent, which makes its local position its world position.
        library.Spawn(name, plane, world - plane->transform.localPosition());
    }
    if (LogsSpawns()) Log::Info("spawned %d", count);
    spawnedFoodPlanes.push_back(Handle<GameObject>(plane));
    // Advances by the same length that spread the prey, so strips meet at equal lengths.
    spawnZ += foodPlaneSize;
    planesLaid++;
    bSpawning = false;
}

// ---- graduate ----

void FoodSpawnManagerGraduate::Start() {
    FoodSpawnerBase::Start();
    currentFoodWorldPlane = GetFoodPlane();
    CalculatePrecentage();
}

// With starts 0, 10 and 20, level 10 still gets the first entry and level 11 the second, since a
// start must lie strictly below the level. Level 21 gets the last.
const FoodWorldPlane& FoodSpawnManagerGraduate::GetFoodPlane() const {
    // Static, so the reference returned for an empty list stays valid after the call.
    static const FoodWorldPlane empty;
    const int i = ChooseByLevel(foodWorldPlanes, SizeLevel(), [](const FoodWorldPlane& p) { return p.sizeStart; });
    return i < 0 ? empty : foodWorldPlanes[static_cast<size_t>(i)];
}

void FoodSpawnManagerGraduate::CalculatePrecentage() {
    totalPrecentage = 0;
    for (const auto& f : currentFoodWorldPlane.food.foodDataList) totalPrecentage += f.chanceToSpawn;
}

void FoodSpawnManagerGraduate::BeforeLay() {
    // Copied before the count and total are worked out, since both come from the chosen mix and
    // must match it.
    currentFoodWorldPlane = GetFoodPlane();
    // An Android count above zero wins on every platform; at 0 the general foodAmount is used.
    maxFoodCount = currentFoodWorldPlane.food.foodAmountAndroid > 0 ? currentFoodWorldPlane.food.foodAmountAndroid
                                                                    : currentFoodWorldPlane.food.foodAmount;
    CalculatePrecentage();
}

int FoodSpawnManagerGraduate::PreyCount() const { return maxFoodCount; }

const char* FoodSpawnManagerGraduate::PickPrey() {
    const auto& list = currentFoodWorldPlane.food.foodDataList;
    const int i = PickByWeight(list, totalPrecentage, engine().random.Value());
    // The pointer reaches into the current mix, so it must be used before that mix is next
    // replaced. Null makes LayPlane stop filling.
    return i < 0 ? nullptr : list[static_cast<size_t>(i)].food.c_str();
}

void FoodSpawnerBase::MoveAllPlanesBackByZ(float amountZ) {
    // The cursor shifts with the planes, keeping their spacing. Prey follow as children of their
    // plane, and handles of destroyed planes are skipped.
    spawnZ -= amountZ;
    for (auto& h : spawnedFoodPlanes)
        if (GameObject* plane = h.Get()) {
            glm::vec3 at = plane->transform.localPosition();
            at.z -= amountZ;
            plane->transform.SetLocalPosition(at);
        }
}

// ---- instant ----

void FoodSpawnInstantManager::Start() {
    FoodSpawnerBase::Start();
    // The list is totalled again before each plane, so later edits to its weights are picked up.
    CalculatePrecentage();
}

void FoodSpawnInstantManager::CalculatePrecentage() {
    totalPrecentage = 0;
    for (const auto& f : foodDataList.foodDataList) totalPrecentage += f.chanceToSpawn;
}

const char* FoodSpawnInstantManager::PickPrey() {
    const int i = PickByWeight(foodDataList.foodDataList, totalPrecentage, engine().random.Value());
    return i < 0 ? nullptr : foodDataList.foodDataList[static_cast<size_t>(i)].food.c_str();
}

// ---- boss progress ----

namespace {
int BossTableCount(int bossId, int current) {
    static const int table[6] = {300, 300, 300, 200, 150, 100};
    // Boss 3 gives 200 prey; an id outside 0 to 5 leaves the count as it was.
    return (bossId >= 0 && bossId <= 5) ? table[bossId] : current;
}
int CurrentBoss() { return GameCore::instance ? GameCore::instance->currentBossID : 0; }
}  // namespace

void FoodSpawnManager::Start() {
    // A starting value only: Update refreshes the count from the table before it lays a plane, so
    // boss 4 brings it to 150.
    if (bEffectTheBossLvl && CurrentBoss() < 6) maxFoodCount = 300;
    FoodSpawnerBase::Start();
    SortFood();
    CalculatePrecentage();
}

void FoodSpawnManager::EveryFrame() {
    if (bEffectTheBossLvl) maxFoodCount = BossTableCount(CurrentBoss(), maxFoodCount);
}

// Size plays no part: boss progress alone admits a template.
bool FoodSpawnManager::bFoodSizeInBounds(float, int lvlBoss) const { return CurrentBoss() >= lvlBoss; }

// Filters rather than sorts; admitted templates keep their order in the source list.
void FoodSpawnManager::SortFood() {
    foodAvailableToSpawn.clear();
    for (const FoodData& f : foodDataList.foodDataList)
        if (bFoodSizeInBounds(f.GetSize(), f.lvl)) foodAvailableToSpawn.push_back(f);
}

void FoodSpawnManager::CalculatePrecentage() {
    totalPrecentage = 0;
    for (const FoodData& f : foodAvailableToSpawn) totalPrecentage += f.GetSize();
}

void FoodSpawnManager::BeforeLay() {
    // Boss progress may have changed since the last plane, so the filter runs again, and the total
    // after it, over admitted prey only.
    SortFood();
    CalculatePrecentage();
}

const char* FoodSpawnManager::PickPrey() {
    const size_t n = foodAvailableToSpawn.size();
    if (n == 0) return nullptr;
    // Smaller prey weigh more: each weighs the total less its own size.
    const float target = engine().random.Value() * totalPrecentage * static_cast<float>(n);
    size_t index = 0;
    float sum = totalPrecentage - foodAvailableToSpawn[0].GetSize();
    while (sum < target) {
        // Keeps the index on the last entry when the sum never reaches the target.
        if (index + 1 >= n) break;
        index++;
        sum += totalPrecentage - foodAvailableToSpawn[index].GetSize();
    }
    return foodAvailableToSpawn[index].food.c_str();
}

// ---- space ----

void SpaceFoodSpawnManager::Wake() { maxFoodCount = 200; }

void SpaceFoodSpawnManager::Start() {
    FoodSpawnerBase::Start();
    // Replaces the 200 set at wake with the list's own count; with the flag off, 200 stands unless
    // changed elsewhere.
    if (bEffectTheBossLvl) maxFoodCount = foodDataList.foodAmount;
    CalculatePrecentage();
}

void SpaceFoodSpawnManager::EveryFrame() {
    if (bEffectTheBossLvl) maxFoodCount = foodDataList.foodAmount;
}

void SpaceFoodSpawnManager::CalculatePrecentage() {
    totalPrecentage = 0;
    for (const auto& f : foodDataList.foodDataList) totalPrecentage += f.chanceToSpawn;
}

const char* SpaceFoodSpawnManager::PickPrey() {
    const int i = PickByWeight(foodDataList.foodDataList, totalPrecentage, engine().random.Value());
    return i < 0 ? nullptr : foodDataList.foodDataList[static_cast<size_t>(i)].food.c_str();
}

// Uses the shared random source between the x and z draws, so changing the order of draws changes
// the prey layout for a given seed.
float SpaceFoodSpawnManager::PreyHeight() { return engine().random.Range(4900.0f, 5200.0f); }

// ---- planes and the choice of spawner ----

void FoodPlaneController::Wake() {
    if (GameCore* core = GameCore::instance) sizeAttribute = core->sizeAttribute;
}

void FoodPlaneController::Update() {
    if (!player) return;
    const int level = sizeAttribute ? sizeAttribute->currentLvl : 0;
    // Measured from the plane's centre: a plane at z 400 with an allowance of 300 goes once the
    // player passes 700.
    if (player->transform.position().z > transform().position().z + additionalSize.GetValue(level)) scene().Destroy(gameObject);
}

void FoodSpawnController::Wake() {
    // The two options are read independently, and an unset spawner is skipped.
    if (foodSpawnGraduate) foodSpawnGraduate->SetActive(GameOptions::defaultproperties.Objects_spawning_graduate);
    if (foodSpawnInstant) foodSpawnInstant->SetActive(GameOptions::defaultproperties.Objects_spawning_instant);
}

void FoodHierarchyShow::Start() {
    sortedFood = foodDataList.foodDataList;
    // An exchange sort, largest first, on a copy that leaves the source list in its order.
    for (size_t i = 0; i < sortedFood.size(); i++)
        for (size_t j = i + 1; j < sortedFood.size(); j++)
            if (sortedFood[i].GetSize() < sortedFood[j].GetSize()) std::swap(sortedFood[i], sortedFood[j]);
    PreyLibrary& library = scene().System<PreyLibrary>();
    float c = 0;
    for (size_t k = sortedFood.size(); k-- > 1;) {
        // With the default steps, a size of 2 on the first pass stands at 10 + 0 + 6 = 16.
        const float z = defaultStep + c + std::fabs(sortedFood[k].GetSize()) * multiSizeStep;
        // An unknown name yields null and is passed over; the rest are made kinematic so that
        // physics forces do not move the display.
        if (GameObject* prey = library.Spawn(sortedFood[k].food, nullptr, {0, 0, z}))
            if (auto* body = prey->GetComponent<Rigidbody>()) body->isKinematic = true;
        c += 1;
    }
}
