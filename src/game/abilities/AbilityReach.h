#pragma once
// What the laser eye and the fire breath share when they reach something at a distance: eating a prey
// through the mouth (paid once, however many paths reach it in a step), finding a mini-boss on what
// they touch, and the damage ticks that mini-boss takes.
#include <glm/vec3.hpp>

class FoodObject;
class GameObject;
class MiniBossController;
class SharkMouth;

// Eats `food` at a distance when the shark is big enough; true only when this call ate it (a prey
// already eaten, by the mouth or another beam, is skipped).
bool EatAtDistance(SharkMouth* mouth, FoodObject* food);
// The mini-boss on `object` or on one of its parents, or null.
MiniBossController* MiniBossOn(GameObject* object);

// Damage to a mini-boss at most once per `bossFireRate` seconds of the ability's own time.
struct BossDamageTicker {
    float bossFireRate = 0.25f;
    float t = 0;           // time since the last tick; grows only while the ability is on
    int hits = 0;          // ticks dealt since the scene started
    double dealt = 0;      // and their damage

    void Advance(float dt) { t += dt; }
    // One tick of `damage` when the interval has passed: a red "-N" at `at`, then the mini-boss's own
    // damage rule. True when it hit.
    bool TakeDamageToBoss(MiniBossController* boss, float damage, const glm::vec3& at);
};
