#pragma once
// Everything the shark can eat: its size, whether a mouth is big enough, and the events its
// behaviour hears when it is eaten or bumped.
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Collider;
class GameObject;

class FoodObject : public Component {
public:
    float sizeR = 1;
    glm::vec3 centerV{0, 0, 0};
    int sharkLevelSizeToEat = 0;
    int revenue = 0;
    bool bEated = false;
    GameObject* parentT = nullptr;
    glm::vec3 rotationRandom{0, 0, 0};
    bool bBlood = false;
    Collider* collider = nullptr;
    bool bHuge = false;
    Event<> OnFoodEated;
    Event<> OnSharkHit;

    void Wake() override;
    void Start() override;

    float GetSize() const { return sizeR; }
    // The mouth's acceptance test. A yes marks the prey eaten and switches its contact volume off.
    bool bEatable(float size);
    void GetHit() { OnSharkHit.Invoke(); }
};

// Placed on a prey template to point at its food.
class FoodDataLink : public Component {
public:
    FoodObject* food = nullptr;
    float GetSize() const { return food ? food->sizeR : 0.0f; }
};
