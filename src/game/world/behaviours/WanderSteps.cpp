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
            detail::SmallSinCos(h.left, h.sinAll, h.cosAll);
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
    rotation = TurnFurther(h, k);
}

void TurnStep(Transform& t, Heading& h, float rotateSpeed, float dt, int frames) {
    if (h.settled && t.localRotation() == h.wrote) return;
    glm::quat turned = t.localRotation();
    Turn(turned, h, TurnShare(rotateSpeed, dt, frames));
    t.SetLocalRotation(turned);
}

void TurnAndMove(Transform& t, Heading& h, glm::vec3 to, float rotateSpeed, float dt, int frames) {
    // Mid-turn, from the rotation it last wrote: the turn goes straight on, as TurnStep would take it.
    if (!h.settled && h.turning && h.left > kFacingAngle && t.localRotation() == h.wrote)
        t.SetLocalRotation(TurnFurther(h, TurnShare(rotateSpeed, dt, frames)));
    else
        TurnStep(t, h, rotateSpeed, dt, frames);
    t.SetLocalPosition(to);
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
