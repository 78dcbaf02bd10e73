/*
 * Samples Perlin noise into a row-major height field and turns that into a coloured mesh for a
 * MeshRenderer. Update compares the current inputs with the ones last built from and calls Refresh
 * when they differ. Refresh gets the field through Heights, reads the build counter to see whether
 * it was redone, and hands the renderer a deferred mesh builder.
 */
#include "game/world/UnderwaterTerrain.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Perlin.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {
constexpr int kMostSamples = 1024;  // per side; a bigger field is a content slip, not a finer floor
constexpr int kMostCells = 128;

glm::vec4 SandAt(float h) {
    const glm::vec4 low{0.42f, 0.38f, 0.3f, 1}, high{0.78f, 0.68f, 0.47f, 1};
    return low + (high - low) * std::clamp(h, 0.0f, 1.0f);
}

// The field drawn as resolution × resolution flat-shaded cells from corner (0, 0), heights sampled
// at the nearest field point of each cell corner.
Mesh TerrainMesh(const std::vector<float>& h, int w, int hgt, int cells, float size, float depth) {
    Mesh m;
    m.vertices.reserve(static_cast<size_t>(cells) * static_cast<size_t>(cells) * 6);
    auto corner = [&](int i, int j) {
        // Multiplying before dividing spreads the integer rounding over the whole side: with w =
        // 256 and 16 cells, i = 1 reads sample 15 and i = 16 reads the last, 255.
        const int x = std::min(w - 1, i * (w - 1) / cells), y = std::min(hgt - 1, j * (hgt - 1) / cells);
        const float v = h[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        return glm::vec3(size * float(i) / float(cells), v * depth, size * float(j) / float(cells));
    };
    for (int j = 0; j < cells; j++)
        for (int i = 0; i < cells; i++) {
            const glm::vec3 a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            // Corner heights are already multiplied by depth, so dividing it out brings the mean
            // back to the noise's own range for SandAt. The small minimum avoids dividing by zero
            // on a flat floor.
            const float mid = (a.y + b.y + c.y + d.y) / (4 * std::max(depth, 1e-3f));
            // Both triangles are wound so that their right-hand normal points up, toward +y.
            m.AddTriangle(a, c, b, SandAt(mid));
            m.AddTriangle(a, d, c, SandAt(mid * 0.96f));
        }
    m.RecalculateBounds();
    return m;
}
}  // namespace

bool UnderwaterTerrainGenerator::Inputs::operator==(const Inputs& o) const {
    return terrainSize == o.terrainSize && depth == o.depth && scale == o.scale && offsetX == o.offsetX &&
           offsetY == o.offsetY && resolution == o.resolution && width == o.width && height == o.height;
}

UnderwaterTerrainGenerator::Inputs UnderwaterTerrainGenerator::Current() const {
    // The order must follow the declaration order of Inputs, since this is plain aggregate
    // initialisation.
    return {terrainSize, depth, scale, offsetX, offsetY, resolution, width, height};
}

float UnderwaterTerrainGenerator::HeightAt(int x, int y) const {
    // Dividing by the sample count makes scale the stretch of noise crossed by the whole field: at
    // offset 100, scale 20 and width 256, x = 64 reads 105. More samples refine the same hills.
    return Perlin::Noise(offsetX + scale * float(x) / float(width), offsetY + scale * float(y) / float(height));
}

const std::vector<float>& UnderwaterTerrainGenerator::Heights() {
    if (haveField && built == Current()) return heights;
    if (width < 2 || height < 2 || width > kMostSamples || height > kMostSamples) {
        Log::Warning("sea-floor terrain: field %d x %d out of 2..%d; using 256 x 256", width, height, kMostSamples);
        // The correction is written back to the fields, so the next comparison matches and the
        // warning is not repeated every frame.
        width = height = 256;
    }
    heights.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) heights[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = HeightAt(x, y);
    // Recorded after the correction above, so it holds the sizes really used.
    built = Current();
    haveField = true;
    builds++;
    return heights;
}

void UnderwaterTerrainGenerator::Start() {
    if (!terrain) terrain = gameObject->AddComponent<MeshRenderer>(SharedMesh(), std::make_shared<Material>(ShaderKind::Lit, "Terrain"));
    Refresh();
}

void UnderwaterTerrainGenerator::Update() {
    if (!haveField || !(built == Current())) Refresh();
}

void UnderwaterTerrainGenerator::Refresh() {
    const int before = builds;
    const std::vector<float>& h = Heights();
    // An unchanged count means the field was reused, yet a renderer still without a mesh must get
    // one, as when Heights was called before Start.
    if (builds == before && terrain && terrain->mesh) return;
    if (resolution < 1 || resolution > kMostCells) {
        Log::Warning("sea-floor terrain: resolution %d out of 1..%d; using 16", resolution, kMostCells);
        resolution = 16;
        // Resolution is one of the compared inputs, so without recording the corrected value the
        // next Update would sample the field again.
        built = Current();
    }
    if (!terrain) return;
    // The mesh takes its own copy of the field, so a later change cannot reach a mesh not yet built.
    terrain->mesh = SharedMesh::Later([h, w = width, hgt = height, cells = resolution, size = terrainSize, d = depth] {
        return TerrainMesh(h, w, hgt, cells, size, d);
    });
}
