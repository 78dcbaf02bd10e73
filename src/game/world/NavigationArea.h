#pragma once
// The swimmable area of the ocean: the lane the shark may use at its size level, from the surface
// down, outside the islands. It answers the nearest-point question of GameUtility::RandomPoint.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "game/core/GameUtility.h"
#include "game/core/IncrementalValue.h"

class GameAttribute;
class IslandTrigger;

class NavigationArea : public SceneSystem, public NavigationQuery {
public:
    static constexpr int kOceanArea = 1;  // the area bit of the open water

    explicit NavigationArea(Scene&) {}

    IncrementalValue boundsX{12, 0.35f};  // half the lane's width by size level
    const GameAttribute* sizeAtt = nullptr;
    float surfaceY = 0;

    void AddIsland(const IslandTrigger* island);
    void RemoveIsland(const IslandTrigger* island);
    size_t IslandCount() const { return islands.size(); }
    float HalfWidth() const;

    bool NearestPoint(const glm::vec3& point, float maxDistance, int areaMask, glm::vec3& result) const override;

private:
    std::vector<const IslandTrigger*> islands;
};
