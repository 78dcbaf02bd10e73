#include "game/art/SharkSwimAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

void SharkSwimAnimator::Update() { Animate(time().deltaTime); }

float SharkSwimAnimator::beatsPerSecond() const {
    const float s = std::clamp(speed, 0.0f, 1.0f);
    return idleBeatsPerSecond + (fastBeatsPerSecond - idleBeatsPerSecond) * s;
}

void SharkSwimAnimator::Bite() { biteLeft = std::max(0.01f, biteSeconds); }

void SharkSwimAnimator::Animate(float dt) {
    if (!(dt > 0.0f)) return;
    phase = std::fmod(phase + glm::two_pi<float>() * beatsPerSecond() * dt, glm::two_pi<float>());
    // A faster shark swings a touch wider too, so speed reads even in a still frame.
    const float swing = tailSwingDegrees * (0.8f + 0.4f * std::clamp(speed, 0.0f, 1.0f));
    if (tail) tail->transform.SetLocalEulerAngles({0, swing * std::sin(phase), 0});
    // The body swings against the tail, a quarter beat behind, as a real swimmer's does.
    if (body) body->transform.SetLocalEulerAngles({0, -bodySwayDegrees * std::sin(phase - 0.8f), 0});
    if (jaw) {
        float open = 0.0f;
        if (biteLeft > 0.0f) {
            biteLeft = std::max(0.0f, biteLeft - dt);
            const float t = 1.0f - biteLeft / std::max(0.01f, biteSeconds);  // 0..1 through the bite
            open = std::sin(t * glm::pi<float>());
        }
        jaw->transform.SetLocalEulerAngles({jawOpenDegrees * open, 0, 0});
    }
}
