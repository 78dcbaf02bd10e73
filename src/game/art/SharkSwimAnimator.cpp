#include "game/art/SharkSwimAnimator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

namespace {
// What Transform::Euler gives for a turn about one axis, to the bit: the other two axes' turns are
// exactly the identity, so only this axis' sine and cosine are worked out.
const glm::quat kNoTurn(1, 0, 0, 0);
glm::quat YawOnly(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * kNoTurn * kNoTurn; }
glm::quat PitchOnly(float degrees) { return kNoTurn * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)) * kNoTurn; }
}  // namespace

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
    if (tail) tail->transform.SetLocalRotation(YawOnly(swing * std::sin(phase)));
    // The body swings against the tail, a quarter beat behind, as a real swimmer's does.
    if (body) body->transform.SetLocalRotation(YawOnly(-bodySwayDegrees * std::sin(phase - 0.8f)));
    if (jaw) {
        float open = 0.0f;
        if (biteLeft > 0.0f) {
            biteLeft = std::max(0.0f, biteLeft - dt);
            const float t = 1.0f - biteLeft / std::max(0.01f, biteSeconds);  // 0..1 through the bite
            open = std::sin(t * glm::pi<float>());
        }
        const float degrees = jawOpenDegrees * open;
        jaw->transform.SetLocalRotation(degrees == 0.0f ? kNoTurn : PitchOnly(degrees));  // shut: no turn at all
    }
}
