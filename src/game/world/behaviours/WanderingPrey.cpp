/*
 * Lays wander points, picks the first target and passes each step to WanderSteps, all on one
 * random stream.
 */
#include "game/world/behaviours/WanderingPrey.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/world/PreyLibrary.h"

void WanderingPrey::WakeWander() {
    // Must come before MakePoints, which is handed this stream.
    random = scene().System<PreyLibrary>().NewPreyStream();
    points = WanderSteps::MakePoints(random, transform().localPosition(), swimRange, yPos);
}

void WanderingPrey::Start() {
    // Picks from the points WakeWander laid, so that must have run first.
    currentPoint = WanderSteps::Pick(random, points, transform().localPosition());
    JoinPacer();
}

void WanderingPrey::SwimFor(float dt, int frames) {
    WanderSteps::Swim(random, gameObject->transform, points, currentPoint, look, distanceToSwitch, rotateSpeed, swimSpeed, dt,
                      frames);
}
