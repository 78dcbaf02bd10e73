#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/GameTestRig.h"
#include "game/art/SceneryMeshes.h"
#include "game/core/GameAttribute.h"
#include "game/world/WorldPlanes.h"

namespace {
WorldStyle Style(const std::string& name, int start, const std::string& model) {
    WorldStyle s;
    s.worldName = name;
    s.sizeStart = start;
    s.planes = s.scenery = s.water = {model};
    return s;
}

// Four looks as the shipped ocean has them, each piece named after its style.
std::vector<WorldStyle> FourStyles() {
    return {Style("Reef", 0, "CoralGarden"), Style("Sea", 10, "KelpForest"), Style("Storm", 25, "Shipwreck"),
            Style("Polar", 50, "IcePillars")};
}

// The model a piece shows: the child the art made for it.
std::string ModelOf(GameObject* piece) {
    for (GameObject* child : piece->transform.children())
        if (SceneryMeshes::Find(child->name)) return child->name;
    return "";
}

// A stand-in shark the test moves by hand, a size attribute and the three scenery spawners.
class WorldPlanesTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameObject* shark = nullptr;
    GameAttribute* size = nullptr;
    OceanWorldGenerator* planes = nullptr;
    EnvironmentSpawnManager* strips = nullptr;
    WaterPlaneSpawnManager* tiles = nullptr;

    void Build(const std::vector<WorldStyle>& worlds) {
        rig.engine.RegisterScene(8, "ocean", [&, worlds](Scene& s) {
            shark = s.CreateObject("Shark");
            size = s.CreateObject("Size")->AddComponent<GameAttribute>();
            size->attributeName = "Size";
            GameObject* root = s.CreateObject("World");
            planes = root->AddComponent<OceanWorldGenerator>();
            strips = root->AddComponent<EnvironmentSpawnManager>();
            tiles = root->AddComponent<WaterPlaneSpawnManager>();
            for (WorldStripSpawner* sp : All()) {
                sp->worlds = worlds;
                sp->player = shark;
                sp->sizeAtt = size;
                sp->pieceLength = {50, 1};
                sp->sharkSizeProperties = {120, 0};
                sp->behind = {40, 0};
            }
            planes->floorDepth = {30, 1};
            strips->sizeByShark = {20, 0.5f};
            tiles->sizePerShark = {40, 0};
        });
        rig.engine.LoadScene(8);
        rig.Frames(6);  // the look-ahead fills one piece a frame
    }
    std::vector<WorldStripSpawner*> All() { return {planes, strips, tiles}; }
    static std::vector<GameObject*> Live(const WorldStripSpawner* sp) {
        std::vector<GameObject*> out;
        for (const auto& h : sp->spawnedObjects)
            if (h) out.push_back(h.Get());
        return out;
    }
    void SwimTo(float z, float step = 5) {
        while (shark->transform.position().z < z) {
            const glm::vec3 p = shark->transform.position();
            shark->transform.SetPosition({p.x, p.y, std::min(z, p.z + step)});
            rig.Frames(1);
        }
        rig.Frames(3);  // the look-ahead is filled one piece a frame
    }
};
}  // namespace

TEST(WorldStyle, ChosenBySizeLevelAtTheBoundaries) {
    const std::vector<WorldStyle> worlds = FourStyles();
    // A style begins just above its start; the level equal to a start still shows the style before.
    const struct { int level; const char* style; } cases[] = {
        {0, "Reef"},  {1, "Reef"},   {10, "Reef"},   {11, "Sea"},       {25, "Sea"},
        {26, "Storm"}, {50, "Storm"}, {51, "Polar"}, {100000, "Polar"}, {-3, "Reef"},
    };
    for (const auto& c : cases) {
        const WorldStyle* s = StyleForLevel(worlds, c.level);
        ASSERT_NE(s, nullptr) << c.level;
        EXPECT_EQ(s->worldName, c.style) << "size level " << c.level;
    }
    EXPECT_EQ(StyleForLevel({}, 5), nullptr);
}

TEST(WorldStyle, ShippedWorldsShowFourLooksMadeOfKnownScenery) {
    GameTestRig rig;
    const std::vector<WorldStyle>& worlds = rig.content.world.worlds;
    ASSERT_GE(worlds.size(), 4u);
    for (size_t i = 0; i < worlds.size(); i++) {
        const WorldStyle& w = worlds[i];
        if (i > 0) {
            EXPECT_GT(w.sizeStart, worlds[i - 1].sizeStart) << w.worldName;
            EXPECT_FALSE(w.fogColor == worlds[i - 1].fogColor && w.waterColor == worlds[i - 1].waterColor)
                << w.worldName << " looks like the world before it";
            EXPECT_NE(w.scenery, worlds[i - 1].scenery) << w.worldName;
        }
        for (const auto* list : {&w.planes, &w.scenery, &w.water}) {
            EXPECT_FALSE(list->empty()) << w.worldName;
            for (const std::string& model : *list) EXPECT_NE(SceneryMeshes::Find(model), nullptr) << model;
        }
    }
}

TEST(WorldStyle, EverySceneryModelBuildsAVisibleMesh) {
    for (const SceneryMeshes::Entry& e : SceneryMeshes::Catalog()) {
        const Mesh m = e.build();
        EXPECT_GE(m.vertices.size(), 36u) << e.name;
        const glm::vec3 ext = m.bounds.extents();
        EXPECT_GT(ext.x + ext.y + ext.z, 0.5f) << e.name;
        for (const auto& v : m.vertices) ASSERT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z)) << e.name;
    }
}

TEST_F(WorldPlanesTest, PiecesAreLaidAheadInTheStyleOfTheirMomentAndLeaveBehind) {
    Build(FourStyles());
    for (WorldStripSpawner* sp : All()) {
        ASSERT_FALSE(Live(sp).empty());
        EXPECT_EQ(ModelOf(Live(sp).back()), "CoralGarden");
        // Laid ahead up to the look-ahead, not beyond it.
        EXPECT_GE(sp->spawnZ, 120.0f);
        EXPECT_LE(sp->spawnZ, 120.0f + 2 * 50.0f);
    }
    std::vector<GameObject*> laidEarly = Live(planes);
    size->currentLvl = 30;
    rig.Frames(1);
    // Pieces already laid ahead keep their look when the shark grows.
    for (GameObject* p : laidEarly) EXPECT_EQ(ModelOf(p), "CoralGarden");
    SwimTo(300);
    for (WorldStripSpawner* sp : All()) {
        const std::vector<GameObject*> live = Live(sp);
        ASSERT_FALSE(live.empty());
        EXPECT_EQ(ModelOf(live.back()), "Shipwreck") << "laid after the growth";
        for (GameObject* piece : live) {
            // Pieces behind the shark by more than their distance are gone.
            EXPECT_GE(piece->transform.position().z + 40.0f, 300.0f - 1e-3f);
        }
    }
    // Floor pieces laid at the bigger size lie on the deeper floor.
    EXPECT_FLOAT_EQ(Live(planes).back()->transform.position().y, -60.0f);
}

TEST_F(WorldPlanesTest, StripBanksWidenWithTheShark) {
    Build(FourStyles());
    GameObject* strip = Live(strips).front();
    auto* banks = strip->GetComponent<EnvironmentPlaneController>();
    ASSERT_NE(banks, nullptr);
    EXPECT_FLOAT_EQ(banks->leftSide->transform.localPosition().x, -20.0f);
    EXPECT_FLOAT_EQ(banks->rightSide->transform.localPosition().x, 20.0f);
    size->currentLvl = 40;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(banks->leftSide->transform.localPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(banks->rightSide->transform.localPosition().x, 40.0f);
}

TEST_F(WorldPlanesTest, RecentringMovesEveryPieceBackWithoutGapsOrPiles) {
    Build(FourStyles());
    SwimTo(980);
    std::vector<std::vector<float>> before;
    for (WorldStripSpawner* sp : All()) {
        std::vector<float> z;
        for (GameObject* p : Live(sp)) z.push_back(p->transform.position().z);
        z.push_back(sp->spawnZ);
        before.push_back(z);
    }
    // What the recentring does: shark and spawners back by the same distance in one frame.
    const glm::vec3 s = shark->transform.position();
    shark->transform.SetPosition({s.x, s.y, s.z - 1000});
    for (WorldStripSpawner* sp : All()) sp->MoveAllPlanesBackByZ(1000);
    rig.Frames(1);
    for (size_t k = 0; k < All().size(); k++) {
        WorldStripSpawner* sp = All()[k];
        const std::vector<GameObject*> live = Live(sp);
        ASSERT_GE(live.size() + 1, before[k].size()) << "nothing may vanish in a recentring";
        for (size_t i = 0; i + 1 < before[k].size() && i < live.size(); i++)
            EXPECT_NEAR(live[i]->transform.position().z, before[k][i] - 1000, 1e-2f);
    }
    SwimTo(400);
    for (WorldStripSpawner* sp : All()) {
        const std::vector<GameObject*> live = Live(sp);
        // Pieces stay one length apart: no gap after the shift and no two laid on one spot.
        for (size_t i = 1; i < live.size(); i++)
            EXPECT_NEAR(live[i]->transform.position().z - live[i - 1]->transform.position().z, 50.0f, 1e-2f);
        EXPECT_NEAR(sp->spawnZ - live.back()->transform.position().z, 50.0f, 1e-2f);
    }
}

TEST_F(WorldPlanesTest, TilesStayButtedAndTheirListStaysShortOnALongSwim) {
    Build(FourStyles());
    size_t longest = 0;
    for (int lap = 0; lap < 30; lap++) {
        SwimTo(1000, 20);
        longest = std::max(longest, tiles->spawnedObjects.size());
        const glm::vec3 s = shark->transform.position();
        shark->transform.SetPosition({s.x, s.y, s.z - 1000});
        for (WorldStripSpawner* sp : All()) sp->MoveAllPlanesBackByZ(1000);
        if (lap == 10) size->currentLvl = 20;  // longer tiles from here on
    }
    // Thirty kilometres of sea: only the tiles in view are listed.
    EXPECT_LE(longest, 8u);
    EXPECT_GE(tiles->piecesLaid, 30000 / 70);  // the whole way was covered, at most 70 a tile
    SwimTo(300);
    const std::vector<GameObject*> live = Live(tiles);
    ASSERT_GE(live.size(), 2u);
    for (size_t i = 1; i < live.size(); i++)
        EXPECT_NEAR(live[i]->transform.position().z - live[i - 1]->transform.position().z, 70.0f, 1e-2f);
    EXPECT_FLOAT_EQ(live.back()->transform.localScale().z, 70.0f / 60.0f);
}

TEST_F(WorldPlanesTest, AnEmptyTemplateListLaysNothingAndWarnsOnce) {
    std::vector<std::string> warnings;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    std::vector<WorldStyle> worlds = FourStyles();
    worlds[0].planes.clear();
    worlds[0].scenery.clear();
    worlds[0].water.clear();
    Build(worlds);
    SwimTo(200);
    for (WorldStripSpawner* sp : All()) EXPECT_EQ(sp->piecesLaid, 0);
    EXPECT_EQ(warnings.size(), 3u);  // one for each spawner, however many frames passed
    // The next style has templates again: laying goes on.
    size->currentLvl = 12;
    SwimTo(260);
    for (WorldStripSpawner* sp : All()) EXPECT_GT(sp->piecesLaid, 0);
    Build({});
    SwimTo(100);
    for (WorldStripSpawner* sp : All()) EXPECT_EQ(sp->piecesLaid, 0);
    Log::SetSink(previous);
}
