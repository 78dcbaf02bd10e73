#pragma once
// The looks of the ocean as the shark grows (content/world.json): each style names its scenery and
// its colours and begins at a size level; the geometry shared by all styles follows the size level.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "game/core/IncrementalValue.h"

struct WorldStyle {
    std::string worldName;
    int sizeStart = 0;
    std::vector<std::string> planes;   // sea-floor landmarks
    std::vector<std::string> scenery;  // banks beside the lane
    std::vector<std::string> water;    // surface tiles
    glm::vec4 waterColor{0.09f, 0.6f, 0.84f, 0.38f};  // the surface; alpha is how much it covers
    glm::vec4 deepColor{0.04f, 0.3f, 0.55f, 1};       // the surface at grazing angles
    glm::vec4 skyColor{0.24f, 0.61f, 0.91f, 1};       // the zenith
    glm::vec4 fogColor{0.66f, 0.89f, 0.96f, 1};       // fog and horizon
    glm::vec4 floorColor{1, 1, 1, 1};                 // tints the sea floor
    float waveHeight = 0.22f;                         // how high the surface swells
};

struct WorldContent {
    std::vector<WorldStyle> worlds;  // ascending sizeStart
    // World planes (sea-floor landmarks): length, look-ahead, how far behind they may fall.
    float planeSpawnZ = 60;
    IncrementalValue spawnBoundsZ{70, 1}, planeLookAhead{140, 2.5f}, planeBehind{60, 1};
    // Scenery strips: length, look-ahead and half the lane's width.
    float stripSpawnZ = 0;
    IncrementalValue sharkPlaneSize{60, 0.8f}, stripLookAhead{160, 2.5f}, sizeByShark{26, 0.6f};
    // Water tiles: length, look-ahead, width across the lane, how far behind they may fall.
    float tileSpawnZ = 0;
    IncrementalValue tileSize{60, 0.8f}, tileLookAhead{120, 2.5f}, sizePerShark{40, 0.6f}, tileBehind{70, 1};
    IncrementalValue additionalSizePerShark{1, 0.02f};  // the ocean volume's width by size level
    // The ribbon of current along the lane: its tile model, where the first lies, the step between.
    std::string ribbonModel = "LaneCurrent";
    float ribbonY = 0, ribbonSpawnZ = 0, ribbonStepSize = 200;
    // Look: water depth, fog, sea floor and the far wall, rain.
    IncrementalValue depthV{20, 2}, fogStart{70, 1.5f}, fogEnd{230, 3}, waterBottomYPos{30, 0.6f}, deepFloorYPos{30, 1.2f},
        waterBottonSizeZ{1, 0.01f}, waterBottomVerticalPos{260, 3}, waterBottomVerticalScaleX{1, 0.01f},
        waterBottomVerticalScaleY{60, 1}, rainSize{1, 0.02f};
    IncrementalValue waterTile1{1, -0.004f}, waterTile2{1.6f, -0.006f};  // the water's pattern scale
    float fadeSpeed = 1.5f, waterFadeSpeed = 0.8f;
    glm::vec4 bossFight{0.55f, 0.5f, 0.62f, 1};          // the sky's tint in a boss fight
    glm::vec4 bossFightFogColor{0.33f, 0.33f, 0.42f, 1};
    glm::vec4 bossFightWaterColor{0.16f, 0.22f, 0.34f, 0.6f};
};

// The style in force at size level `level` (the choose-by-level rule); null for an empty list.
const WorldStyle* StyleForLevel(const std::vector<WorldStyle>& worlds, int level);
