#include "game/world/behaviours/WanderSteps.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace WanderSteps {
namespace {
// The direction counts as unchanged while it stays within about 0.08 degrees of the one looked at.
constexpr float kSameWay = 1.0f - 1e-6f;
// A body facing its look to within about 0.05 degrees (the cosine of half the angle) is left as it is.
constexpr float kFacing = 1.0f - 1e-7f;
constexpr float kFacingAngle = 4.9e-4f;  // the same, as the half angle left to turn

void SmallSinCos(float x, float& sinX, float& cosX) {
    const float x2 = x * x;
    sinX = x * (1.0f - x2 / 6.0f * (1.0f - x2 / 20.0f * (1.0f - x2 / 42.0f)));
    cosX = 1.0f - x2 / 2.0f * (1.0f - x2 / 12.0f * (1.0f - x2 / 30.0f * (1.0f - x2 / 56.0f)));
}
}  // namespace

std::vector<glm::vec3> MakePoints(Random& random, glm::vec3 center, float range, float yPos) {
    const int count = random.Range(4, 7);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; i++) {
        const float dx = random.Range(-range, range);
        const float dz = random.Range(-range, range);
        points.emplace_back(center.x + dx, yPos, center.z + dz);
    }
    return points;
}

glm::vec3 Pick(Random& random, const std::vector<glm::vec3>& points, glm::vec3 fallback) {
    if (points.empty()) return fallback;
    return points[static_cast<size_t>(random.Range(0, static_cast<int>(points.size())))];
}

void Turn(glm::quat& rotation, Heading& h, float k) {
    if (h.settled && rotation == h.wrote) return;
    h.settled = false;
    if (!h.turning || rotation != h.wrote) {
        const float dot = glm::dot(rotation, h.look);
        const float c = std::fabs(dot);
        if (c >= kFacing) {
            // The same rotation and the same look would come to this again: it stays settled until
            // one of them changes.
            h.turning = false;
            h.wrote = rotation;
            h.settled = true;
            return;
        }
        h.turning = true;
        h.from = rotation;
        h.to = dot < 0 ? -h.look : h.look;  // the short way round
        h.left = std::acos(c);
        if (h.left < 0.25f) {
            SmallSinCos(h.left, h.sinAll, h.cosAll);
        } else {
            h.cosAll = c;
            h.sinAll = std::sqrt((1.0f - c) * (1.0f + c));
        }
        h.sinLeft = h.sinAll;
        h.cosLeft = h.cosAll;
        h.overSinAll = 1.0f / h.sinAll;
    }
    if (h.left <= kFacingAngle) {
        h.wrote = rotation;
        h.settled = true;
        return;
    }
    // What is left shrinks by the share k. Short series give sine and cosine of a small angle to the
    // last bit; a large one steps from the last frame's by the angle-difference rule.
    const float x = k * h.left;
    h.left -= x;
    if (h.left < 0.25f) {
        SmallSinCos(h.left, h.sinLeft, h.cosLeft);
    } else {
        float sinX, cosX;
        if (x < 0.25f) SmallSinCos(x, sinX, cosX);
        else {
            sinX = std::sin(x);
            cosX = std::cos(x);
        }
        const float sinLeft = h.sinLeft * cosX - h.cosLeft * sinX;
        h.cosLeft = h.cosLeft * cosX + h.sinLeft * sinX;
        h.sinLeft = sinLeft;
    }
    // The point on the arc with `left` still to go: sin(left) of the start, sin(all - left) of the end.
    const float over = h.overSinAll;
    const float fromShare = h.sinLeft * over;
    const float toShare = (h.sinAll * h.cosLeft - h.cosAll * h.sinLeft) * over;
    // Made afresh from the two ends each time, so it stays a unit rotation without renormalising.
    rotation = h.from * fromShare + h.to * toShare;
    h.wrote = rotation;
    h.settled = h.left <= kFacingAngle;
}

namespace {
// Each frame turns the share rotateSpeed × its time of what is left; several frames leave the product.
float TurnShare(float rotateSpeed, float dt, int frames) {
    if (frames <= 1) return std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
    const float each = std::clamp(rotateSpeed * dt / static_cast<float>(frames), 0.0f, 1.0f);
    float left = 1.0f;
    for (int i = 0; i < frames; i++) left *= 1.0f - each;
    return 1.0f - left;
}
}  // namespace

void TurnStep(Transform& t, Heading& h, float rotateSpeed, float dt, int frames) {
    if (h.settled && t.localRotation() == h.wrote) return;
    glm::quat turned = t.localRotation();
    Turn(turned, h, TurnShare(rotateSpeed, dt, frames));
    t.SetLocalRotation(turned);
}

void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt, Heading& heading, int frames) {
    const glm::vec3 at = t.localPosition();
    const float step = std::max(0.0f, swimSpeed * dt);
    // On with the run it is making: where it was left, toward the same point, still beyond the switch.
    if (heading.onRun && at == heading.leftAt && currentPoint == heading.runTo &&
        !(distanceToSwitch > 0 && heading.runLeft < distanceToSwitch)) {
        TurnStep(t, heading, rotateSpeed, dt, frames);
        if (heading.runLeft <= step) {
            t.SetLocalPosition(currentPoint);
            heading.onRun = false;
            return;
        }
        t.SetLocalPosition(at + heading.toward * step);
        heading.runLeft -= step;
        heading.leftAt = t.localPosition();
        return;
    }
    glm::vec3 d = currentPoint - at;
    if (distanceToSwitch > 0 && glm::dot(d, d) < distanceToSwitch * distanceToSwitch) {
        currentPoint = Pick(random, points, currentPoint);
        d = currentPoint - at;
    }
    const float squared = glm::dot(d, d);
    const float distance = std::sqrt(squared);
    heading.onRun = false;
    if (squared < 1e-10f) {
        // A zero way to go keeps the heading.
        t.SetLocalPosition(distance <= step ? currentPoint : at + d / distance * step);
        return;
    }
    const glm::vec3 way = d * (1.0f / distance);
    if (!heading.made || glm::dot(way, heading.toward) < kSameWay) {
        // The look rotation is wanted in the parent's space, where the points are.
        heading.look = Transform::LookRotation(way);
        heading.toward = way;
        heading.made = true;
        heading.turning = false;
        heading.settled = false;
    }
    TurnStep(t, heading, rotateSpeed, dt, frames);
    if (distance <= step) {
        t.SetLocalPosition(currentPoint);
        return;
    }
    t.SetLocalPosition(at + heading.toward * step);
    heading.onRun = true;
    heading.runTo = currentPoint;
    heading.runLeft = distance - step;
    heading.leftAt = t.localPosition();
}

void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt) {
    Heading fresh;
    Swim(random, t, points, currentPoint, distanceToSwitch, rotateSpeed, swimSpeed, dt, fresh);
}
}  // namespace WanderSteps
