#pragma once
// Pays the big rewards as bursts of flying icons: coins, gems or experience scatter round the centre
// of the screen and fly to their counters, each crediting its share on arrival; an eaten pirate
// chest sends its icon from where it was to the chest counter. A coin or gem burst is a grant
// (GameCore::BeginGrant): kept in the save until its last piece lands.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ObjectPool.h"
#include "engine/scene/Component.h"

class Canvas;
class GameObject;
class RectTransform;

class MoneyEarnDrawUI : public Component {
public:
    // Each builds a fresh icon under the given parent, carrying its flyer component.
    ObjectPool::Builder coinPrefab, diamondPrefab, expPrefab, chestPrefab;
    Canvas* canvas = nullptr;
    GameObject* parentPopups = nullptr;
    RectTransform* coinsRoot = nullptr;
    RectTransform* diamondsRootPosition = nullptr;
    RectTransform* expRoot = nullptr;
    RectTransform* pirateChestRoot = nullptr;
    std::vector<Handle<GameObject>> popups;  // chest icons in flight
    float t = 0;
    float moveYAmount = 100;

    MoneyEarnDrawUI() { JoinBeats(Beat::Update); }
    void Update() override;

    // Twelve coins of sum / 12 each.
    void CreatePileOfCoins(glm::vec3 point, int sum);
    // min(sum, 20) gems: 1 each up to 20, else sum / 20 each; none for 0 or less.
    void CreatePileOfDiamonds(glm::vec3 point, int sum);
    // Twelve sparks of sum / 12 experience each.
    void CreatePileOfExp(glm::vec3 point, float sum);
    void ShowChestBonus(glm::vec3 point);

private:
    // A fresh icon at popup point `at`, or null (logged) when the template is missing.
    GameObject* Make(const ObjectPool::Builder& prefab, const char* what, glm::vec2 at);
    glm::vec2 ScatterPoint();
};
