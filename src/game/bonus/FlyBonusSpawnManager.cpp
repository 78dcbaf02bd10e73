/*
 * Keeps one flyer after another coming ahead of the player and pays for those that get caught.
 * SpawnObj picks a row by size level, works out a distance and records the spot in lastPos; when
 * the steering pointer passes that z, Update calls it again. Place creates the object and lists it
 * in flying, and Update watches that list for kills and opens the reward window. World shifts are
 * applied to both lastPos and the listed objects, so they stay in step.
 */
#include "game/bonus/FlyBonusSpawnManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bonus/FlyBonusWindow.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/world/behaviours/SeagullFly.h"

// Only empty fields are filled, so references set beforehand are kept.
void FlyBonusSpawnManager::Wake() {
    if (GameCore* core = GameCore::instance) {
        if (!playerController) playerController = core->playerController;
        if (!sizeAtt) sizeAtt = core->sizeAttribute;
    }
}

void FlyBonusSpawnManager::Start() {
    ahead.Begin(scene());
    if (bShouldSpawn) SpawnObj();
}

void FlyBonusSpawnManager::Update() {
    // The index advances only when an entry stays, because erasing moves the next one into its
    // place. A killed flyer opens the window; one whose handle is empty is dropped without a
    // reward.
    for (size_t i = 0; i < flying.size();) {
        SeagullFly* fly = flying[i].fly.Get();
        if (fly && !fly->killed()) {
            i++;
            continue;
        }
        if (fly && window) {
            const int low = GameCore::instance ? GameCore::instance->GetLowUpgrageAttributePrice() : 0;
            // Rounded to the nearest whole coin: a cheapest upgrade of 100 with a factor of 0.6
            // pays 60. Without a GameCore the price counts as 0.
            window->ShowWindow(static_cast<int>(std::nearbyint(static_cast<double>(low) * rewardPriceFactor)));
        }
        flying.erase(flying.begin() + static_cast<long>(i));
    }
    if (!playerController || !playerController->pointer) return;
    // The shift is taken once and used for both the mark and the flyers. A shift of 100 turns a
    // mark at 130 into 30; without it the pointer would have to travel that stretch again before
    // the next spawn.
    const float dz = ahead.TakeShift();
    lastPos.z -= dz;
    auto root = [](Flying& f) -> Handle<GameObject>& { return f.root; };
    PlacedAhead::Follow(scene(), flying, dz, playerController->pointer->transform.position().z, root);
    if (bShouldSpawn && playerController->pointer->transform.position().z > lastPos.z) SpawnObj();
}

// A row covers levels above its own start up to and including the next row's start. With starts 0,
// 5 and 10, level 5 still uses the first row, 6 to 10 the second, and 11 the last. Level 0 matches
// no range and falls through to the first row.
const FlyBonusData* FlyBonusSpawnManager::GetWorld() const {
    if (flyObjects.empty()) return nullptr;
    const int level = sizeAtt ? sizeAtt->currentLvl : 0;
    const size_t n = flyObjects.size();
    for (size_t i = 0; i < n; i++) {
        if (i + 1 < n) {
            if (flyObjects[i].sizeStart < level && level <= flyObjects[i + 1].sizeStart) return &flyObjects[i];
        } else if (level >= flyObjects[i].sizeStart) {
            return &flyObjects[i];
        }
    }
    return &flyObjects[0];
}

// Speed times seconds: 8 units a second over 20 s gives 160. At speed 1 the result of 20 is below
// the minimum of 30, so 30 is used; a value that is not finite is replaced too. The tutorial uses
// 10 s whatever the row says. The warning is logged once per component.
float FlyBonusSpawnManager::CalculateDistance(const FlyBonusData& row) {
    const float speed = playerController ? playerController->GetPointerSpeed() : 0.0f;
    const float distance = speed * (bTutorial ? 10.0f : row.spawnTime);
    if (std::isfinite(distance) && distance >= minDistance) return distance;
    if (!warnedDistance) {
        warnedDistance = true;
        Log::Warning("flying bonus: '%s' would come %.1f ahead; placing it %.1f ahead instead", row.flyObject.c_str(),
                     static_cast<double>(distance), static_cast<double>(minDistance));
    }
    return minDistance;
}

void FlyBonusSpawnManager::SpawnObj() {
    const FlyBonusData* row = GetWorld();
    if (!row) {
        if (!warnedEmpty) Log::Warning("flying bonus: the table of flying objects is empty; none are placed");
        warnedEmpty = true;
        // Stops Update from asking again each frame for a table that has nothing to give.
        bShouldSpawn = false;
        return;
    }
    if (!playerController || !playerController->pointer || !spawnFlyObject) return;
    const glm::vec3 p = playerController->pointer->transform.position();
    lastDistance = CalculateDistance(*row);
    // The mark is set before placing, so a spawn that fails is not retried until the pointer
    // passes this spot. In the tutorial the object comes in the player's own lane, otherwise at x
    // 0.
    lastPos = {bTutorial ? p.x : 0.0f, row->spawnHeight, p.z + lastDistance};
    Place(*row, lastPos);
}

GameObject* FlyBonusSpawnManager::PlaceAt(glm::vec3 at) {
    const FlyBonusData* row = GetWorld();
    if (!row || !spawnFlyObject) return nullptr;
    GameObject* flyer = Place(*row, at);
    // The flyer can sit away from its root, so the root is moved back by that offset. With the
    // root at z 50 and the flyer at 62, a target of 50 puts the root at 38. Place has just
    // appended the entry, so back() is this one; lastPos is untouched.
    if (SeagullFly* fly = flyer ? flying.back().fly.Get() : nullptr)
        flyer->transform.SetPosition(at - (fly->transform().position() - flyer->transform.position()));
    return flyer;
}

GameObject* FlyBonusSpawnManager::Place(const FlyBonusData& row, glm::vec3 at) {
    GameObject* flyer = spawnFlyObject(row.flyObject, at);
    if (!flyer) return nullptr;
    placed++;
    SeagullFly* fly = flyer->GetComponentInChildren<SeagullFly>(true);
    // An object without a SeagullFly is listed as well; Update then drops the entry on its next
    // pass.
    flying.push_back({Handle<GameObject>(flyer), Handle<SeagullFly>(fly)});
    if (fly) {
        fly->bTutorial = bTutorial;
        if (fly->arrowPointer) fly->arrowPointer->SetActive(bTutorial);
    }
    return flyer;
}

void FlyBonusSpawnManager::SetPlacing(bool on) {
    bShouldSpawn = on;
    if (on) {
        SpawnObj();
        return;
    }
    for (auto& f : flying)
        if (f.root) scene().Destroy(f.root.Get());
    // Cleared along with the objects, so none of them can still open the reward window.
    flying.clear();
}
