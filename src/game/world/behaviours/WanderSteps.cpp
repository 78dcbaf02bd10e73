#include "game/world/behaviours/WanderSteps.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace WanderSteps {
namespace {
// A body facing its look to within about a thirtieth of a degree is left as it is (not written, so a
// prey swimming straight costs no turn). Measured as the squared distance between the two rotations,
// which, unlike their dot product, stays exact so close to facing.
constexpr float kFacing = 3e-4f * 3e-4f;
// The way counts as unchanged while it stays within about a twelfth of a degree of the one looked along.
constexpr float kSameWay = 1.0f - 1e-6f;
float Apart(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = a - b;
    return glm::dot(d, d);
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

float TurnShare(float rotateSpeed, float dt, int frames) {
    if (frames <= 1) return std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
    const float each = std::clamp(rotateSpeed * dt / static_cast<float>(frames), 0.0f, 1.0f);
    return 1.0f - std::pow(1.0f - each, static_cast<float>(frames));
}

void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint, Look& look,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt, int frames) {
    const glm::vec3 at = t.localPosition();
    glm::vec3 way = currentPoint - at;
    float squared = glm::dot(way, way);
    if (distanceToSwitch > 0 && squared < distanceToSwitch * distanceToSwitch) {
        currentPoint = Pick(random, points, currentPoint);
        way = currentPoint - at;
        squared = glm::dot(way, way);
    }
    const float distance = std::sqrt(squared);
    if (distance < 1e-5f) {
        t.SetLocalPosition(currentPoint);  // on the point: nothing to face, so the heading stays
        return;
    }
    // The look is wanted in the parent's space, where the points are; it is made again when the way
    // turns (a fresh point, or the prey put somewhere else).
    const glm::vec3 toward = way / distance;
    if (glm::dot(toward, look.toward) < kSameWay) look = {toward, Transform::LookRotation(toward)};
    const glm::quat now = t.localRotation();
    const glm::quat aim = glm::dot(now, look.rotation) < 0 ? -look.rotation : look.rotation;  // the short way round
    if (Apart(now, aim) > kFacing) {
        glm::quat turned = glm::slerp(now, aim, TurnShare(rotateSpeed, dt, frames));
        // The last sliver of a turn would take many frames to close and none would show: it ends on the look.
        if (Apart(turned, aim) <= kFacing) turned = aim;
        t.SetLocalRotation(turned);
    }
    const float step = std::max(0.0f, swimSpeed * dt);
    t.SetLocalPosition(distance <= step ? currentPoint : at + toward * step);
}

void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt, int frames) {
    Look fresh;
    Swim(random, t, points, currentPoint, fresh, distanceToSwitch, rotateSpeed, swimSpeed, dt, frames);
}
}  // namespace WanderSteps
