#pragma once
// What fish and swimmers share: the wander points round where they were laid, the point swum for,
// and a random stream of their own. The PreyPacer moves them (see PreyPacer.h).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "game/world/PreyPacer.h"
#include "game/world/behaviours/WanderSteps.h"

class FoodObject;
class Rigidbody;

class WanderingPrey : public PacedPrey {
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

    // Picks the first point to swim for and joins the pacer.
    void Start() override;

protected:
    // Takes its own stream and lays its points round where it is: call from Wake.
    void WakeWander();
    // One step of the wander, standing for `frames` frames.
    void SwimFor(float dt, int frames);

private:
    // Its own, so how often it steps never changes what another prey or a spawner draws.
    Random random;
    WanderSteps::Look look;
};
