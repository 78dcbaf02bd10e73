/*
 * Picks a prey's first point and takes the full swim step when a glide is not possible.
 */
#include "game/world/behaviours/WanderingPrey.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

void WanderingPrey::Start() {
    // Set before joining the pacer, since SwimOn dereferences it.
    random = &engine().random;
    currentPoint = WanderSteps::Pick(*random, points, transform().localPosition());
    JoinPacer();
}

void WanderingPrey::SwimOn(float dt, int frames) {
    WanderSteps::Swim(*random, gameObject->transform, points, currentPoint, distanceToSwitch, rotateSpeed, swimSpeed, dt,
                      heading, frames);
}
