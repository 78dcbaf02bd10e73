/*
 * Each frame rebuilds the model's whole pose from the animator's values, the rest scale taken in
 * Wake and three running values (swim phase, snap time left, roll), so nothing builds up in the
 * transform.
 */
#include "game/combat/MiniBossSwimLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Animator.h"
#include "engine/scene/Engine.h"

void MiniBossSwimLook::Wake() {
    if (model) restScale = model->transform.localScale();
}

void MiniBossSwimLook::Update() {
    if (!model || !animator) return;
    const float dt = time().deltaTime;
    const bool dead = animator->GetBool("bDeath");
    const bool fighting = animator->GetBool("FightPose");
    const float speed = animator->GetFloat("Speed");
    phase += dt * (fighting ? 5.0f : 1.5f + 2.0f * speed);
    if (animator->ConsumeTrigger("bAttack")) snapLeft = snapTime;
    snapLeft = std::max(0.0f, snapLeft - dt);
    // The snap: out fast, back slower, as a share of its length.
    const float snap = snapTime > 0 ? std::sin(3.14159265f * (1 - snapLeft / snapTime)) * (snapLeft > 0 ? 1.0f : 0.0f) : 0.0f;
    // The clamp keeps a long frame from overshooting: 0.1 s closes a fifth of the gap, 0.5 s or
    // more lands on the target.
    roll += ((dead ? 180.0f : 0.0f) - roll) * std::clamp(2.0f * dt, 0.0f, 1.0f);
    const float k = restScale.x;
    model->transform.SetLocalPosition({0, dead ? 0.0f : std::sin(phase) * bobHeight * k, snap * snapDistance * k});
    model->transform.SetLocalEulerAngles({dead ? 0.0f : std::sin(phase * 0.5f) * 4.0f, std::sin(phase) * (3.0f + 4.0f * speed),
                                          roll + std::sin(phase * 0.7f) * 3.0f});
    // With 0.175 of 0.35 s left the sine peaks at 1, making the model 12% larger.
    const float puff = 1 + 0.12f * snap;
    model->transform.SetLocalScale(restScale * puff);
}
