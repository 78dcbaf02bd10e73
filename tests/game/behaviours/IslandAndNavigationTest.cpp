/*
 * Checks the two things an island does: it clears prey laid on it, and it closes its circle of
 * water to NavigationArea's point searches. The tests run a frame after adding or destroying an
 * island before they ask about it, so that the area's count has caught up. NearestPoint is checked
 * with worked points, RandomPoint with many draws from a fixed seed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/core/GameUtility.h"
#include "game/world/NavigationArea.h"
#include "game/world/behaviours/IslandTrigger.h"
#include "game/world/behaviours/MiniBossController.h"

using preytest::SeaTest;

TEST_F(SeaTest, IslandClearsPreyLaidOnItButNotAMiniBossOrScenery) {
    GameObject* island = Lay("Island", {0, 0, 0});
    ASSERT_NE(island->GetComponent<IslandTrigger>(), nullptr);
    EXPECT_NE(island->tag, "Food") << "land is not eaten";
    GameObject* buoy = Lay("Buoy", {2, 0, 1});       // no body of its own
    GameObject* fish = Lay("SmallFish", {-3, 0, 2});
    GameObject* far = Lay("SmallFish", {0, 0, 40});
    GameObject* boss = Lay("Buoy", {1, 0, -2});
    // The same prey, as much within reach as the buoy that goes, so only this component can be
    // what spares it.
    boss->AddComponent<MiniBossController>();
    GameObject* rock = scene().CreateObject("Rock", plane);  // not prey
    rock->transform.SetLocalPosition({0, 0, 1});
    rock->AddComponent<SphereCollider>()->SetTrigger(true);
    // Handles read as false once their object is destroyed, where the raw pointers would dangle.
    const Handle<GameObject> hBuoy(buoy), hFish(fish), hFar(far), hBoss(boss), hRock(rock);
    rig.Frames(3);
    EXPECT_FALSE(hBuoy) << "prey without a body is found by the island's";
    EXPECT_FALSE(hFish);
    EXPECT_TRUE(hFar) << "out of reach of the land";
    EXPECT_TRUE(hBoss);
    EXPECT_TRUE(hRock);
}

TEST_F(SeaTest, NearestSwimmablePoint) {
    NavigationArea& area = scene().System<NavigationArea>();
    area.boundsX = {10, 0};
    GameObject* island = scene().CreateObject("Isle");
    island->transform.SetLocalPosition({0, 0, 50});
    island->AddComponent<IslandTrigger>()->radius = 5;
    rig.Frames(1);
    ASSERT_EQ(area.IslandCount(), 1u);
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        int mask;
        bool found;
        glm::vec3 expected;
    };
    // The lane's side is at 10, so 10.5 is 0.5 past it and within reach while 14 is 4 past it. The
    // island's shore is 5 from its centre at z 50: x 4 needs 1 of its 1.5 to get out, but z 48
    // lies 3 from the shore with a reach of 1.
    const Case cases[] = {
        {"open water is itself", {3, -2, 0}, 1, kAllNavAreas, true, {3, -2, 0}},
        {"beyond the lane's side", {10.5f, -1, 0}, 1, kAllNavAreas, true, {10, -1, 0}},
        {"too far beyond it", {14, -1, 0}, 1, kAllNavAreas, false, {}},
        {"above the surface", {0, 0.6f, 0}, 1, kAllNavAreas, true, {0, 0, 0}},
        {"on the island", {4, -1, 50}, 1.5f, kAllNavAreas, true, {5, -1, 50}},
        {"deep in the island", {0, -1, 48}, 1, kAllNavAreas, false, {}},
        {"no area asked for", {0, -1, 0}, 1, 0, false, {}},
    };
    for (const Case& c : cases) {
        glm::vec3 result(99);
        EXPECT_EQ(area.NearestPoint(c.point, c.maxDistance, c.mask, result), c.found) << c.what;
        if (c.found) EXPECT_NEAR(glm::length(result - c.expected), 0, 1e-4f) << c.what;
        else EXPECT_EQ(result, glm::vec3(99)) << c.what << ": untouched";
    }
    // The lane widens with the size level.
    area.boundsX = {10, 1};
    glm::vec3 result;
    // Finding x 13 with a reach of 1 needs the side at 12 or beyond.
    EXPECT_FALSE(area.NearestPoint({13, -1, 0}, 1, kAllNavAreas, result));
    scene().Destroy(island);
    rig.Frames(1);
    EXPECT_EQ(area.IslandCount(), 0u);
}

TEST_F(SeaTest, RandomPointsLandInTheLaneOutsideIslands) {
    NavigationArea& area = scene().System<NavigationArea>();
    area.boundsX = {6, 0};
    GameObject* island = scene().CreateObject("Isle");
    island->transform.SetLocalPosition({0, 0, 0});
    island->AddComponent<IslandTrigger>()->radius = 3;
    rig.Frames(1);
    Random random(5);
    int found = 0;
    for (int i = 0; i < 200; i++) {
        glm::vec3 p;
        if (!GameUtility::RandomPoint(random, &area, {0, -1, 0}, 12, p)) continue;
        found++;
        EXPECT_LE(std::abs(p.x), 6.0f + 1e-4f);
        EXPECT_GE(glm::length(glm::vec2(p.x, p.z)), 3.0f - 1e-3f) << "not on the island";
        EXPECT_FLOAT_EQ(p.y, -1);
    }
    EXPECT_GT(found, 150) << "most draws find water";
    // Without an area the point is set to zero, unlike NearestPoint, which leaves it untouched
    // when it fails.
    glm::vec3 p(7);
    EXPECT_FALSE(GameUtility::RandomPoint(random, nullptr, {0, -1, 0}, 12, p));
    EXPECT_EQ(p, glm::vec3(0));
}
