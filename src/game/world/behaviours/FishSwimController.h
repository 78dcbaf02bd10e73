#pragma once
// A fish wandering round where it was laid until the shark knocks it (then physics takes over) or
// eats it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class FoodObject;
class Rigidbody;

class FishSwimController : public Component {
public:
    std::vector<glm::vec3> points;  // in the parent's space (see WanderSteps.h)
    glm::vec3 currentPoint{0, 0, 0};
    float yPos = -0.5f;
    float rotateSpeed = 4;
    float distanceToSwitch = 2;
    float swimSpeed = 1;
    float swimRange = 10;
    FoodObject* foodObj = nullptr;
    Rigidbody* rb = nullptr;

    void Wake() override;
    void Start() override;
    void Update() override;

    void OnSharkDamage();

private:
    Subscription hit;  // ends with the fish
};
