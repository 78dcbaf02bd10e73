#include "game/world/behaviours/WanderSteps.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace WanderSteps {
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

void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt) {
    glm::vec3 at = t.localPosition;
    if (glm::length(currentPoint - at) < distanceToSwitch) currentPoint = Pick(random, points, currentPoint);
    const glm::vec3 d = currentPoint - at;
    const float squared = glm::dot(d, d);
    if (squared >= 1e-10f) {
        // The look rotation is wanted in the parent's space, where the points are.
        const glm::quat look = Transform::LookRotation(d);
        t.localRotation = glm::normalize(glm::slerp(t.localRotation, look, std::clamp(rotateSpeed * dt, 0.0f, 1.0f)));
    }
    const float distance = std::sqrt(squared);
    const float step = std::max(0.0f, swimSpeed * dt);
    t.localPosition = distance <= step ? currentPoint : at + d / distance * step;
}
}  // namespace WanderSteps
