/*
 * Finds the swimmable point nearest to a given one by clamping it into the lane and below the
 * surface, pushing it out of the islands and then checking the outcome. The lane's width follows
 * the size attribute, or level 0 without one. Islands are held as plain pointers that are not
 * owned and are read on each query, so an island must be removed before it is destroyed.
 */
#include "game/world/NavigationArea.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameAttribute.h"
#include "game/world/behaviours/IslandTrigger.h"

void NavigationArea::AddIsland(const IslandTrigger* island) {
    if (island && std::find(islands.begin(), islands.end(), island) == islands.end()) islands.push_back(island);
}

void NavigationArea::RemoveIsland(const IslandTrigger* island) { std::erase(islands, island); }

float NavigationArea::HalfWidth() const { return std::max(0.0f, boundsX.GetValue(sizeAtt ? sizeAtt->currentLvl : 0)); }

bool NavigationArea::NearestPoint(const glm::vec3& point, float maxDistance, int areaMask, glm::vec3& result) const {
    if (!(areaMask & kOceanArea)) return false;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::Warning("navigation: asked for the point nearest to one that is not a number");
        return false;
    }
    const float half = HalfWidth();
    glm::vec3 p(std::clamp(point.x, -half, half), std::min(point.y, surfaceY), point.z);
    // Out of an island along the way from its centre; the shore itself counts as water.
    for (const IslandTrigger* island : islands) {
        const glm::vec3 c = island->gameObject->transform.position();
        const glm::vec2 away(p.x - c.x, p.z - c.z);
        const float d = glm::length(away);
        if (d >= island->radius) continue;
        // At the very centre there is no direction to follow, so the push goes sideways towards x
        // = 0. Otherwise it runs straight outwards: centre x 5, radius 4 and a point at x 7 give x
        // 9.
        const glm::vec2 dir = d > 1e-5f ? away / d : glm::vec2(p.x >= 0 ? -1.0f : 1.0f, 0.0f);
        p.x = c.x + dir.x * island->radius;
        p.z = c.z + dir.y * island->radius;
    }
    // A push can lead out of the lane or into an island handled earlier, so both are tested again.
    if (p.x < -half || p.x > half) return false;
    for (const IslandTrigger* island : islands) {
        const glm::vec3 c = island->gameObject->transform.position();
        if (glm::length(glm::vec2(p.x - c.x, p.z - c.z)) < island->radius - 1e-3f) return false;
    }
    // The distance is measured from the point as asked, before any clamping; result is written
    // only on success.
    if (glm::length(p - point) > maxDistance) return false;
    result = p;
    return true;
}
