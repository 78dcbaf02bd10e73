#include "game/art/SceneryMeshes.h"

#include <cmath>
#include <cstdint>

#include "game/art/ModelKit.h"

using namespace ModelKit;

namespace SceneryMeshes {
namespace {

// A fixed scatter in [0, 1): the same scenery every run, no two pieces alike within a strip.
float Scatter(int i, float k) { return std::fmod(std::fabs(std::sin(float(i) * 12.9898f + k * 78.233f) * 43758.547f), 1.0f); }

// ---- banks (laid at x = 0 facing +z; the strip places one each side of the lane) ----

// Sandy islets with palms along a 60-unit strip.
Mesh ReefIslets() {
    Mesh m;
    for (int i = 0; i < 3; i++) {
        const float z = -22.0f + float(i) * 22.0f + Scatter(i, 1) * 6.0f, r = 6.0f + Scatter(i, 2) * 4.0f;
        Put(m, Mesh::Sphere(r, 10, 4, Hex(0xEED9A0)), {0, -r * 0.75f, z}, {0, 0, 0}, {1, 1, 1.4f});
        Put(m, Mesh::Sphere(r * 0.55f, 8, 3, Hex(0x5BBF5A)), {0, r * 0.05f, z}, {0, 0, 0}, {1, 0.5f, 1.3f});
        for (int p = 0; p < 2; p++) {
            const float pz = z + (p ? 2.0f : -2.5f), h = 6.0f + Scatter(i * 2 + p, 3) * 3.0f;
            Put(m, Mesh::Cylinder(0.35f, h, 6, Hex(0x8A6238)), {p ? 1.0f : -1.0f, h * 0.5f, pz}, {0, 0, p ? -8.0f : 8.0f});
            for (int leaf = 0; leaf < 5; leaf++)
                Put(m, Mesh::Box({0.5f, 0.12f, 3.2f}, Hex(0x2E9E48)), {p ? 1.6f : -1.6f, h, pz},
                    {-25, float(leaf) * 72.0f, 0}, {1, 1, 1});
        }
    }
    return m;
}

// A row of scattered rock cones along z, each its own height, girth, shade, turn and lean.
struct RockRow {
    int count;
    float firstZ, stepZ;
    float height, heightRange, radius, radiusRange;
    uint32_t color;
    int sides;
    float baseY, spreadX, turn, lean;
    int seed;
};
void PutRocks(Mesh& m, const RockRow& row) {
    for (int i = 0; i < row.count; i++) {
        const float k = float(row.seed);
        const float h = row.height + Scatter(i, k) * row.heightRange, r = row.radius + Scatter(i, k + 1) * row.radiusRange;
        Put(m, Mesh::Cone(r, h, row.sides, Shade(Hex(row.color), 0.85f + Scatter(i, k + 2) * 0.3f)),
            {Scatter(i, k + 3) * row.spreadX, row.baseY, row.firstZ + float(i) * row.stepZ},
            {0, float(i) * row.turn, (Scatter(i, k + 4) * 2 - 1) * row.lean});
    }
}

// Grey rock stacks with a red-and-white marker buoy.
Mesh RockStacks() {
    Mesh m;
    PutRocks(m, {4, -24, 16, 5, 9, 3, 2.5f, 0x7D8790, 7, -1, 3, 40, 0, 4});
    for (int i = 0; i < 4; i++)
        Put(m, Mesh::Sphere(2.4f + Scatter(i, 5), 7, 3, Hex(0x66707A)), {-1.5f, -0.6f, -21.0f + float(i) * 16.0f}, {0, 0, 0},
            {1, 0.5f, 1});
    Put(m, Mesh::Cylinder(0.8f, 3.0f, 8, Hex(0xE8473C)), {-5.0f, 1.2f, 4.0f});
    Put(m, Mesh::Cylinder(0.82f, 0.8f, 8, Hex(0xF4F4F4)), {-5.0f, 1.6f, 4.0f});
    Put(m, Mesh::Cone(0.6f, 1.0f, 8, Hex(0xFFD84A)), {-5.0f, 3.1f, 4.0f});
    return m;
}

// Dark jagged cliffs, tall and close together, under storm light.
Mesh StormCliffs() {
    Mesh m;
    PutRocks(m, {6, -27, 11, 16, 14, 5, 3, 0x3A4048, 5, -2, 4, 53, 5, 8});
    Put(m, Mesh::Box({9, 3, 60}, Hex(0x2C3138)), {1.5f, -0.5f, 0});
    return m;
}

// White icebergs with pale blue flanks.
Mesh Icebergs() {
    Mesh m;
    for (int i = 0; i < 3; i++) {
        const float z = -20.0f + float(i) * 20.0f, h = 8.0f + Scatter(i, 13) * 8.0f, r = 6.0f + Scatter(i, 14) * 3.0f;
        Put(m, Mesh::Cylinder(r, h * 0.6f, 6, Hex(0xE6F4FB)), {0, h * 0.3f - 1.0f, z}, {0, float(i) * 25.0f, 0});
        Put(m, Mesh::Cone(r * 0.8f, h * 0.7f, 6, Hex(0xFFFFFF)), {Scatter(i, 15) * 2.0f, h * 0.6f - 1.0f, z}, {0, float(i) * 25.0f, 0});
        Put(m, Mesh::Cylinder(r * 1.1f, 1.2f, 6, Hex(0x9FD3EA)), {0, -1.0f, z}, {0, float(i) * 25.0f + 30.0f, 0});
    }
    return m;
}

// ---- sea-floor landmarks (laid on the floor; up to 40 units across) ----

Mesh CoralGarden() {
    Mesh m;
    const glm::vec4 corals[] = {Hex(0xF2667A), Hex(0xFF9A3C), Hex(0xB05CD6), Hex(0xFFD34D)};
    for (int i = 0; i < 14; i++) {
        const float x = Scatter(i, 16) * 60.0f - 30.0f, z = Scatter(i, 17) * 50.0f - 25.0f, h = 2.0f + Scatter(i, 18) * 4.0f;
        const glm::vec4 c = corals[i % 4];
        Put(m, Mesh::Cylinder(0.5f, h, 6, c), {x, h * 0.5f, z});
        Put(m, Mesh::Sphere(1.2f, 7, 3, Shade(c, 1.15f)), {x, h, z}, {0, 0, 0}, {1, 0.7f, 1});
        Put(m, Mesh::Sphere(1.6f, 7, 3, Shade(c, 0.8f)), {x + 1.5f, 0.4f, z}, {0, 0, 0}, {1, 0.5f, 1});
    }
    return m;
}

Mesh KelpForest() {
    Mesh m;
    for (int i = 0; i < 16; i++) {
        const float x = Scatter(i, 19) * 64.0f - 32.0f, z = Scatter(i, 20) * 50.0f - 25.0f, h = 8.0f + Scatter(i, 21) * 10.0f;
        Put(m, Mesh::Box({0.5f, h, 1.4f}, Shade(Hex(0x3E8C4E), 0.8f + Scatter(i, 22) * 0.4f)), {x, h * 0.5f, z},
            {Scatter(i, 23) * 12.0f - 6.0f, float(i) * 33.0f, Scatter(i, 24) * 12.0f - 6.0f});
    }
    for (int i = 0; i < 6; i++)
        Put(m, Mesh::Sphere(3.0f, 7, 3, Hex(0x6E747A)), {Scatter(i, 25) * 60.0f - 30.0f, 0.5f, Scatter(i, 26) * 50.0f - 25.0f},
            {0, 0, 0}, {1.4f, 0.6f, 1});
    return m;
}

// A broken hull on its side with a mast, among dark spires.
Mesh Shipwreck() {
    Mesh m;
    HullStyle style;
    style.topside = Hex(0x5A4636);
    style.bottom = Hex(0x3F2F25);
    style.inside = Hex(0x6B543F);
    Put(m, Hull(26.0f, {2.5f, 4.2f, 4.6f, 3.8f, 0.0f}, 4.0f, style), {6, 2.5f, 0}, {0, 25, 70});
    Put(m, Mesh::Cylinder(0.4f, 16.0f, 6, Hex(0x4A3A2C)), {-2, 5.0f, 4}, {0, 0, 55});
    for (int i = 0; i < 8; i++)
        Put(m, Mesh::Cone(2.5f, 8.0f + Scatter(i, 27) * 12.0f, 5, Hex(0x2F353C)),
            {Scatter(i, 28) * 70.0f - 35.0f, 0, Scatter(i, 29) * 50.0f - 25.0f});
    return m;
}

Mesh IcePillars() {
    Mesh m;
    for (int i = 0; i < 10; i++) {
        const float h = 6.0f + Scatter(i, 30) * 14.0f;
        Put(m, Mesh::Cylinder(1.4f + Scatter(i, 31), h, 6, Shade(Hex(0xBFE6F5), 0.9f + Scatter(i, 32) * 0.2f)),
            {Scatter(i, 33) * 64.0f - 32.0f, h * 0.5f, Scatter(i, 34) * 50.0f - 25.0f});
    }
    return m;
}

// ---- surface tiles (flat at y = 0, 60 units long, scaled across the lane) ----

// Flat patches on the surface; built 1/40 as wide as they show, since the tile is scaled across the lane.
Mesh Patches(glm::vec4 color, int count, float radius, float stretch, float lift, int sides) {
    Mesh m;
    for (int i = 0; i < count; i++) {
        const float r = radius * (0.5f + Scatter(i, 35));
        const glm::vec3 at{Scatter(i, 36) * 1.6f - 0.8f, lift, Scatter(i, 37) * 56.0f - 28.0f};
        Put(m, Mesh::Cylinder(r, 0.08f, sides, color), at, {0, 0, 0}, {1.0f / 40.0f, 1, stretch});
        Put(m, Mesh::Cylinder(r * 0.5f, 0.1f, sides, Shade(color, 0.92f)), at + glm::vec3(r / 40.0f, 0, r * stretch), {0, 0, 0},
            {1.0f / 40.0f, 1, stretch});
    }
    return m;
}
Mesh ReefFoam() { return Patches(Hex(0xF4FFFF, 0.9f), 12, 1.4f, 0.6f, 0.12f, 8); }
Mesh SwellLines() { return Patches(Hex(0xDDEFF7), 8, 2.2f, 0.25f, 0.15f, 8); }
Mesh Whitecaps() { return Patches(Hex(0xFFFFFF), 22, 1.0f, 0.5f, 0.25f, 5); }

Mesh IceFloes() {
    Mesh m;
    for (int i = 0; i < 9; i++)
        Put(m, Mesh::Cylinder(2.0f + Scatter(i, 39) * 3.0f, 0.5f, 6, Hex(0xF4FBFF)),
            {Scatter(i, 40) * 1.6f - 0.8f, 0.1f, Scatter(i, 41) * 56.0f - 28.0f}, {0, float(i) * 41.0f, 0}, {1.0f / 40.0f, 1, 1});
    return m;
}

// The ribbon's tile: pale streaks of current running along the middle of the lane, 200 units long,
// so the swim forward reads on the open surface.
Mesh LaneCurrent() {
    Mesh m;
    for (int i = 0; i < 34; i++) {
        const float length = 2.5f + Scatter(i, 50) * 6.0f;
        Put(m, Mesh::Box({0.08f + Scatter(i, 51) * 0.12f, 0.03f, length}, Shade(Hex(0xA9E6F7), 0.95f + Scatter(i, 54) * 0.1f)),
            {Scatter(i, 52) * 20.0f - 10.0f, 0.0f, Scatter(i, 53) * (200.0f - length) - 100.0f + length * 0.5f});
    }
    return m;
}

}  // namespace

const std::vector<Entry>& Catalog() {
    static const std::vector<Entry> catalog = {
        {"ReefIslets", ReefIslets},   {"RockStacks", RockStacks}, {"StormCliffs", StormCliffs}, {"Icebergs", Icebergs},
        {"CoralGarden", CoralGarden}, {"KelpForest", KelpForest}, {"Shipwreck", Shipwreck},     {"IcePillars", IcePillars},
        {"ReefFoam", ReefFoam},       {"SwellLines", SwellLines}, {"Whitecaps", Whitecaps},     {"IceFloes", IceFloes},
        {"LaneCurrent", LaneCurrent},
    };
    return catalog;
}

const Entry* Find(const std::string& name) {
    for (const Entry& e : Catalog())
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace SceneryMeshes
