#pragma once
// Brings a mini-boss's model to life from its animation values: it bobs and sways as it swims
// ("Speed"), bobs quicker in its fight pose, puffs up and snaps forward on each "bAttack", and rolls
// belly up once "bDeath" is set.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class Animator;
class GameObject;

class MiniBossSwimLook : public Component {
public:
    Animator* animator = nullptr;
    GameObject* model = nullptr;  // moved in its parent's space
    float bobHeight = 0.25f, snapDistance = 1.2f, snapTime = 0.35f;

    MiniBossSwimLook() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

private:
    glm::vec3 restScale{1, 1, 1};
    float phase = 0, snapLeft = 0, roll = 0;
};
