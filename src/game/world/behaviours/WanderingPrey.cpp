#include "game/world/behaviours/WanderingPrey.h"

#include "engine/scene/Engine.h"

void WanderingPrey::Start() {
    currentPoint = WanderSteps::Pick(engine().random, points, transform().localPosition);
    JoinPacer();
}

void WanderingPrey::SwimFor(float dt, int frames) {
    WanderSteps::Swim(engine().random, transform(), points, currentPoint, distanceToSwitch, rotateSpeed, swimSpeed, dt,
                      heading, frames);
}
