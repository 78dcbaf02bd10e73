#pragma once
// A rolling sea floor from a Perlin height field: width × height samples of 2D noise, each a fraction
// (about 0 to 1) of `depth`, spread over a terrainSize square drawn as a low-poly mesh of
// resolution × resolution cells. The field only changes with its inputs, so it is worked out once and
// again only when one of them changes, never per frame. The mesh is built when first drawn.
#include <vector>

#include "engine/scene/Component.h"

class MeshRenderer;

class UnderwaterTerrainGenerator : public Component {
public:
    float terrainSize = 1000;
    int resolution = 16;  // mesh cells per side
    float depth = 20;
    int width = 256, height = 256;  // noise samples
    float scale = 20;
    float offsetX = 100, offsetY = 100;
    MeshRenderer* terrain = nullptr;  // the mesh it draws into (made on this object at Start if unset)

    UnderwaterTerrainGenerator() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

    // The field h(x, y) for x < width, y < height, row by row (y outer); worked out if its inputs changed.
    const std::vector<float>& Heights();
    // One sample of the field straight from the noise.
    float HeightAt(int x, int y) const;
    int fieldBuilds() const { return builds; }

private:
    struct Inputs {
        float terrainSize, depth, scale, offsetX, offsetY;
        int resolution, width, height;
        bool operator==(const Inputs& o) const;
    };
    Inputs Current() const;
    void Refresh();
    std::vector<float> heights;
    Inputs built{};
    bool haveField = false;
    int builds = 0;
};
