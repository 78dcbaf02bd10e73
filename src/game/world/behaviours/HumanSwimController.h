#pragma once
// A swimmer wandering round where they were laid; the HumanController beside it turns them limp.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class FoodObject;
class GameObject;
class HumanController;
class Rigidbody;

class HumanSwimController : public Component {
public:
    std::vector<glm::vec3> points;  // in the parent's space (see WanderSteps.h)
    glm::vec3 currentPoint{0, 0, 0};
    float yPos = -0.5f;
    float rotateSpeed = 4;
    float distanceToSwitch = 2;
    float swimSpeed = 1;
    float swimRange = 10;
    FoodObject* foodObj = nullptr;  // filled from the object when not set
    Rigidbody* rb = nullptr;        // filled from the object when not set
    HumanController* humanController = nullptr;

    void Wake() override;
    void Start() override;
    void Update() override;

private:
    Handle<GameObject> humanRoot;  // the human's root as it was on wake
    bool hadRoot = false;
};
