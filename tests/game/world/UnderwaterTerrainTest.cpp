/*
 * Checks that the terrain generator computes its height field only when an input changes, that the
 * heights match the noise formula, and that the mesh is built only on use. The build counter shows
 * when work was done, and the shared mesh handle shows whether a new mesh was given out.
 */
#include <gtest/gtest.h>

#include "engine/core/Perlin.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameTestRig.h"
#include "game/world/UnderwaterTerrain.h"

TEST(UnderwaterTerrain, FieldIsWorkedOutOnceMatchesTheNoiseAndFollowsItsInputs) {
    GameTestRig rig;
    UnderwaterTerrainGenerator* field = nullptr;
    rig.engine.RegisterScene(9, "dunes", [&](Scene& s) {
        field = s.CreateObject("Dunes")->AddComponent<UnderwaterTerrainGenerator>();
    });
    rig.engine.LoadScene(9);
    rig.Frames(30);
    EXPECT_EQ(field->fieldBuilds(), 1) << "nothing changed between frames";
    ASSERT_NE(field->terrain, nullptr);
    EXPECT_FALSE(field->terrain->mesh.built()) << "nothing drew it, so the mesh is not built";

    // h(x, y) = noise(offsetX + scale x / width, offsetY + scale y / height), row by row.
    auto check = [&](float offX, float offY) {
        // Heights are stored row by row, so point (17, 203) is at 203 * 256 + 17 = 51985; with
        // both offsets at 100 it samples the noise at (101.328125, 115.859375).
        const std::vector<float>& h = field->Heights();
        ASSERT_EQ(h.size(), 256u * 256u);
        const int points[][2] = {{0, 0}, {255, 0}, {0, 255}, {17, 203}, {128, 64}};
        for (const auto& p : points) {
            const float want = Perlin::Noise(offX + 20.0f * float(p[0]) / 256.0f, offY + 20.0f * float(p[1]) / 256.0f);
            EXPECT_FLOAT_EQ(h[static_cast<size_t>(p[1]) * 256 + static_cast<size_t>(p[0])], want) << p[0] << "," << p[1];
        }
        float lo = 1, hi = 0;
        for (float v : h) lo = std::min(lo, v), hi = std::max(hi, v);
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f);
        EXPECT_GT(hi - lo, 0.3f) << "the floor rolls";
    };
    check(100, 100);

    field->offsetX = 37.5f;
    rig.Frames(5);
    EXPECT_EQ(field->fieldBuilds(), 2) << "a moved offset asks for one new field";
    check(37.5f, 100);
    const SharedMesh after = field->terrain->mesh;
    rig.Frames(5);
    EXPECT_EQ(field->fieldBuilds(), 2);
    EXPECT_TRUE(after == field->terrain->mesh) << "the mesh is handed out once per field";
    // Dereferencing the handle needs the real mesh. Its grid is 16 by 16 cells of two triangles,
    // far coarser than the 256 by 256 field.
    const Mesh& m = *field->terrain->mesh;
    EXPECT_EQ(m.TriangleCount(), 16u * 16u * 2u);
    EXPECT_NEAR(m.bounds.max.x - m.bounds.min.x, 1000.0f, 1e-3f);
    EXPECT_LE(m.bounds.max.y, 20.0f);
}
