/*
 * Checks how a spawner lays planes of prey ahead of a shark, picks their content by size level and
 * weight, and clears them once passed. Build registers and loads a small scene, and its one frame
 * already runs the spawner, so counts are taken relative to that state. The tests then move the
 * shark or change the level, step frames or call LayPlane directly, and read the result from
 * spawnedFoodPlanes and spawnZ, the z at which the next plane goes.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/shark/FoodObject.h"
#include "game/world/FoodSpawners.h"
#include "game/world/PreyLibrary.h"

namespace {
FoodWorldPlane Plane(const std::string& name, int start, int amount, std::vector<FoodDataManual> foods) {
    FoodWorldPlane p;
    p.worldName = name;
    p.sizeStart = start;
    p.food.foodAmount = amount;
    p.food.foodDataList = std::move(foods);
    return p;
}

// A lane with a stand-in shark the test moves by hand, a size attribute, and one graduate spawner.
class FoodSpawnTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameObject* shark = nullptr;
    GameAttribute* size = nullptr;
    FoodSpawnManagerGraduate* spawner = nullptr;

    void Build(std::vector<FoodWorldPlane> planes, float length = 50) {
        rig.engine.RegisterScene(7, "lane", [&, planes, length](Scene& s) {
            PreyLibrary& library = s.System<PreyLibrary>();
            for (const char* name : {"Minnow", "Boat", "Whale"}) {
                PreyTemplate t;
                t.name = name;
                // Chosen by first letter: M gives 0.5, B gives 3, and what is left, here Whale,
                // gives 9.
                t.sizeR = name[0] == 'M' ? 0.5f : name[0] == 'B' ? 3.0f : 9.0f;
                library.Register(t);
            }
            shark = s.CreateObject("Shark");
            auto* attribute = s.CreateObject("Size")->AddComponent<GameAttribute>();
            attribute->attributeName = "Size";
            size = attribute;
            GameObject* o = s.CreateObject("Spawner");
            spawner = o->AddComponent<FoodSpawnManagerGraduate>();
            spawner->foodWorldPlanes = planes;
            spawner->player = shark;
            spawner->spawnZ = 40;
            // The two bounds are read differently by the first test: prey may lie 10 either side
            // in x, but only half the length, 25 of 50, either side in z.
            spawner->spawnBoundsX = {10, 0};
            spawner->spawnBoundsZ = {length, 0};
            spawner->sharkSizeProperties = {400, 0};
            spawner->planeAdditionalSize = {20, 0};
        });
        rig.engine.LoadScene(7);
        rig.Frames(1);
        // From here on, a level written through `size` is the one GetFoodPlane chooses by.
        spawner->sizeAtt = size;
    }
    // Skips handles whose plane is gone and keeps the order of laying, so front() is the oldest
    // plane and back() the newest.
    std::vector<GameObject*> Planes() {
        std::vector<GameObject*> out;
        for (auto& h : spawner->spawnedFoodPlanes)
            if (h) out.push_back(h.Get());
        return out;
    }
    // Keeps x and y, then runs one frame so that the spawner sees the new position.
    void MoveShark(float z) {
        shark->transform.SetLocalPosition({shark->transform.localPosition().x, shark->transform.localPosition().y, z});
        rig.Frames(1);
    }
};
}  // namespace

TEST_F(FoodSpawnTest, PlanesAreLaidAheadOnePerFrameAndRemovedBehindWithTheirPrey) {
    Build({Plane("only", 0, 20, {{"Minnow", 1}})});
    // Reach is spawnZ - length - lookAhead = 40 - 50 - 400 < 0: the first frames catch up one plane each.
    const long before = spawner->planesLaid;
    rig.Frames(3);
    EXPECT_EQ(spawner->planesLaid - before, 3) << "one plane per frame";
    // Each plane adds 50 to spawnZ. From 40, nine planes bring it to 490, and 490 - 50 - 400 = 40
    // lies ahead of the shark at 0; eight would give -10. The 13 frames here are more than enough.
    rig.Frames(10);
    EXPECT_GE(spawner->spawnZ - 50 - 400, 0.0f) << "the planes reach the look-ahead";
    const long settled = spawner->planesLaid;
    rig.Frames(5);
    EXPECT_EQ(spawner->planesLaid, settled) << "nothing more is laid until the shark moves on";
    for (GameObject* p : Planes()) {
        EXPECT_EQ(p->transform.children().size(), 20u);
        for (GameObject* prey : p->transform.children()) {
            const glm::vec3 w = prey->transform.position();
            EXPECT_LE(std::fabs(w.x), 10.0f);
            EXPECT_LE(std::fabs(w.z - p->transform.position().z), 25.0f);
        }
    }
    // Handles turn false when their object is destroyed, while raw pointers would dangle after the
    // move.
    Handle<GameObject> first(Planes().front());
    Handle<GameObject> firstPrey(Planes().front()->transform.children().front());
    // One unit beyond the margin of 20 in planeAdditionalSize.
    MoveShark(first->transform.position().z + 21);
    rig.Frames(1);
    EXPECT_FALSE(first) << "a plane the shark has passed by its margin goes";
    EXPECT_FALSE(firstPrey) << "and its prey with it";
}

TEST_F(FoodSpawnTest, ThePreyMixFollowsTheSizeLevelAtItsBoundaries) {
    Build({Plane("small", 0, 5, {{"Minnow", 1}}), Plane("middle", 10, 5, {{"Boat", 1}}), Plane("big", 20, 5, {{"Whale", 1}})});
    struct Case { int level; const char* plane; };
    // A plane's sizeStart has to be exceeded, not just reached: level 10 still gives "small" and
    // 11 gives "middle". Level 0 gets "small" although it does not exceed that plane's 0.
    const Case cases[] = {{0, "small"}, {1, "small"}, {10, "small"}, {11, "middle"}, {20, "middle"}, {21, "big"}, {500, "big"}};
    for (const Case& c : cases) {
        size->currentLvl = c.level;
        EXPECT_EQ(spawner->GetFoodPlane().worldName, c.plane) << "level " << c.level;
    }
    // A level-up changes the next plane, not the planes already laid.
    size->currentLvl = 0;
    rig.Frames(6);
    // Index laid - 1 is the last plane laid at level 0. The one LayPlane adds comes after it, at
    // level 15, which is past 10 but not past 20, hence Boat.
    const size_t laid = Planes().size();
    size->currentLvl = 15;
    spawner->LayPlane();
    const auto planes = Planes();
    EXPECT_EQ(planes[laid - 1]->transform.children().front()->name, "Minnow");
    EXPECT_EQ(planes.back()->transform.children().front()->name, "Boat");
}

TEST_F(FoodSpawnTest, WeightedChoiceStaysNearItsWeights) {
    const std::vector<FoodDataManual> list = {{"Minnow", 6}, {"Boat", 3}, {"Whale", 1}};
    Random r(2024);
    std::map<int, int> counts;
    const int draws = 20000;
    // The second argument is the sum of the weights, 6 + 3 + 1.
    for (int i = 0; i < draws; i++) counts[PickByWeight(list, 10, r.Value())]++;
    // With 20000 draws a share of 0.6 has a standard deviation of about 0.0035, so 0.02 is wide
    // enough for chance and narrow enough to notice a wrong weight.
    EXPECT_NEAR(counts[0] / double(draws), 0.6, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.3, 0.02);
    EXPECT_NEAR(counts[2] / double(draws), 0.1, 0.02);
    EXPECT_EQ(PickByWeight({{"Zero", 0}, {"Some", 1}}, 1, 0.0f), 0) << "a draw of 0 takes the first entry";
    EXPECT_EQ(PickByWeight({}, 0, 0.5f), -1);
}

TEST_F(FoodSpawnTest, BadPlaneLengthAndEmptyListsNeitherSpinNorCrash) {
    int warnings = 0;
    // Installed before Build, whose own frame may already warn. The sink holds a reference to the
    // local counter, so the previous one must be back before the test returns.
    auto previous = Log::SetSink([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
    Build({Plane("empty", 0, 10, {})}, -5);
    rig.Frames(20);
    Log::SetSink(previous);
    EXPECT_EQ(warnings, 1) << "one warning, not one per frame";
    for (GameObject* p : Planes()) EXPECT_TRUE(p->transform.children().empty());
    // One frame in Build and 20 here.
    EXPECT_LE(Planes().size(), 21u) << "at most one plane a frame";
    // Adding the length of -5 as it stands would pull spawnZ below 40.
    EXPECT_GT(spawner->spawnZ, 40.0f) << "the spawner still moves on";
}

TEST_F(FoodSpawnTest, MovingBackKeepsTheNextPlaneOneLengthAfterTheLast) {
    Build({Plane("only", 0, 3, {{"Minnow", 1}})});
    rig.Frames(8);
    const float lastZ = Planes().back()->transform.position().z;
    ASSERT_FLOAT_EQ(spawner->spawnZ - lastZ, 50);
    // spawnZ has to shift along with the planes: left where it was, the next plane would come 1050
    // after the last instead of 50.
    spawner->MoveAllPlanesBackByZ(1000);
    EXPECT_FLOAT_EQ(Planes().back()->transform.position().z, lastZ - 1000);
    // The shark goes back by the same distance. At its old place it would be far past every plane,
    // and the frame run here would remove them.
    MoveShark(shark->transform.position().z - 1000);
    spawner->LayPlane();
    const auto planes = Planes();
    EXPECT_FLOAT_EQ(planes.back()->transform.position().z - planes[planes.size() - 2]->transform.position().z, 50);
}
