/*
 * Copies the line's points, moving them by the object's matrix unless useWorldSpace is set; w = 1
 * lets translation apply.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<glm::vec3> out;
    out.reserve(points.size());
    const glm::mat4 m = transform().LocalToWorld();
    for (const glm::vec3& p : points) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    return out;
}
