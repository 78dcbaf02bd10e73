#pragma once
// What fish and swimmers share: the wander points round where they were laid and the point swum
// for. The PreyPacer moves them (see PreyPacer.h).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "game/world/PreyPacer.h"
#include "game/world/behaviours/WanderSteps.h"

class FoodObject;
class Random;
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
    // One step of the shared swim: a glide along the run where it can be, else the whole swim.
    void SwimFor(float dt, int frames) {
        if (!WanderSteps::Glide(gameObject->transform, currentPoint, distanceToSwitch, rotateSpeed, swimSpeed, dt, heading,
                                frames))
            SwimOn(dt, frames);
    }

private:
    // Kept out of line, so the glide round it stays small.
    __attribute__((noinline)) void SwimOn(float dt, int frames);

    WanderSteps::Heading heading;
    Random* random = nullptr;  // the engine's, kept from Start: a step need not look for it
};
