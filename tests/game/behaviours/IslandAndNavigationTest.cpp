/*
 * Checks what islands do to the things around them and how the navigation area finds water. An
 * IslandTrigger plays two parts here: its volume clears sea prey that touches it, and its radius
 * marks a circle that the NavigationArea keeps points out of. The area is asked both directly,
 * through NearestPoint, and by way of GameUtility::RandomPoint. Objects that may be destroyed are
 * watched through Handles, which turn false once their object is gone, where a raw pointer would
 * dangle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <iterator>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/core/GameUtility.h"
#include "game/world/NavigationArea.h"
#include "game/world/behaviours/IslandTrigger.h"
#include "game/world/behaviours/MiniBossController.h"
#include "game/world/behaviours/SeagullFly.h"
#include "game/world/behaviours/SeagullFlyLinker.h"

using preytest::SeaTest;

TEST_F(SeaTest, IslandClearsSeaPreyLaidOnItButNoFlyerMiniBossOrScenery) {
    GameObject* island = Lay("Island", {0, 0, 0});
    ASSERT_NE(island->GetComponent<IslandTrigger>(), nullptr);
    EXPECT_NE(island->tag, "Food") << "land is not eaten";
    struct Case {
        const char* what;
        const char* prey;  // null: a plain trigger that is no prey
        glm::vec3 at;
        bool cleared;
        bool boss = false;
    };
    // The land's volume reaches from 2 below the water to 1 above it: the flyers are laid low enough
    // for their loops to pass through it.
    const Case cases[] = {
        {"a fish", "SmallFish", {-3, 0, 2}, true},
        {"a swimmer", "Swimmer", {3, 0, -2}, true},
        {"a buoy, with no body of its own", "Buoy", {2, 0, 1}, true},
        {"a crewed boat", "CrewedRowBoat", {-2, 0, -3}, true},
        {"a fish out of reach of the land", "SmallFish", {0, 0, 40}, false},
        {"a gull whose loop dips over the land", "Seagull", {0, -2.6f, 0}, false},
        {"a plane flying low over it", "SmallPlane", {1, -3.2f, 1}, false},
        {"a mini-boss swimming through", "Buoy", {1, 0, -2}, false, true},
        {"a rock", nullptr, {0, 0, 1}, false},
    };
    std::vector<Handle<GameObject>> laid, flyers;  // flyers: the flying object below a flyer's loop
    for (const Case& c : cases) {
        GameObject* o = nullptr;
        if (c.prey) {
            o = Lay(c.prey, c.at);
        } else {
            // Made by hand on the same plane as the laid prey, so its position is measured from
            // the same origin. Its trigger sphere gives the land something to meet that isn't
            // prey.
            o = scene().CreateObject("Rock", plane);
            o->transform.SetLocalPosition(c.at);
            o->AddComponent<SphereCollider>()->SetTrigger(true);
        }
        // This component is all that sets the mini-boss apart from the plain buoy, which is
        // cleared.
        if (c.boss) o->AddComponent<MiniBossController>();
        laid.emplace_back(o);
        auto* linker = o->GetComponent<SeagullFlyLinker>();
        // Prey that doesn't fly gets an empty handle, which the last loop skips.
        flyers.emplace_back(linker ? linker->seagullFly->gameObject : nullptr);
    }
    const size_t flying = Live<SeagullFly>();
    ASSERT_EQ(flying, 2u);
    rig.Seconds(8);  // more than a lap of every loop
    // For a flyer the handle is to the root of its loop, so this also checks that the land leaves
    // the loop alone.
    for (size_t i = 0; i < std::size(cases); i++) EXPECT_EQ(!laid[i], cases[i].cleared) << cases[i].what;
    // The loop below passes over empty handles, a destroyed flyer's among them, so this count is
    // what proves that none was lost.
    EXPECT_EQ(Live<SeagullFly>(), flying) << "the flyers themselves stay";
    for (const Handle<GameObject>& f : flyers)
        if (f) {
            EXPECT_TRUE(Tween::IsTweening(f.Get())) << f->name << ": and fly on";
        }
}

// However a flyer goes, the loop it flew (its waypoints and the link to it) goes with it.
TEST_F(SeaTest, ARemovedFlyerTakesItsLoopAlong) {
    struct Case {
        const char* what;
        void (*remove)(Scene& scene, GameObject* flyer);
    };
    const Case cases[] = {
        {"removed where it flies", [](Scene& s, GameObject* f) { s.Destroy(f); }},
        {"carried off under something else, as the mouth does, then removed",
         [](Scene& s, GameObject* f) {
             // Once moved, the flyer is no longer below its loop's root, so the loop can't be
             // found by going up its parents; destroying the flyer must still remove it.
             f->SetParent(s.CreateObject("Mouth"), true);
             s.Destroy(f);
         }},
        {"gone with its loop, as when its plane goes", [](Scene& s, GameObject* f) { s.Destroy(f->transform.parent()); }},
    };
    for (const Case& c : cases) {
        GameObject* root = Lay("Seagull", {0, 3, 0});
        GameObject* flyer = root->GetComponent<SeagullFlyLinker>()->seagullFly->gameObject;
        rig.Frames(2);
        // Taken before the removal, as the raw pointers can't be used after it.
        const Handle<GameObject> hRoot(root), hFlyer(flyer);
        c.remove(scene(), flyer);
        rig.Frames(1);
        EXPECT_FALSE(hFlyer) << c.what;
        EXPECT_FALSE(hRoot) << c.what << ": no loop is left behind";
        // Counted over the whole scene, so a link left by an earlier case would show as well.
        EXPECT_EQ(Live<SeagullFlyLinker>(), 0u) << c.what << ": nor a link to the removed flyer";
    }
}

TEST_F(SeaTest, NearestSwimmablePoint) {
    NavigationArea& area = scene().System<NavigationArea>();
    area.boundsX = {10, 0};
    GameObject* island = scene().CreateObject("Isle");
    island->transform.SetLocalPosition({0, 0, 50});
    island->AddComponent<IslandTrigger>()->radius = 5;
    // The island is counted by the area once a frame has run.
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
    // Each found point is the nearest edge within reach: x 10.5 is 0.5 past the side at 10, while
    // 14 is 4 past it. The island's edge is 5 from its centre, so a point 4 out is 1 from the
    // water, and one 2 out is 3 from it, too far for a reach of 1. Depth is kept, except above the
    // surface, where it becomes 0.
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
        // A value no case expects, so a failed search that wrote to the result would show.
        glm::vec3 result(99);
        EXPECT_EQ(area.NearestPoint(c.point, c.maxDistance, c.mask, result), c.found) << c.what;
        if (c.found) EXPECT_NEAR(glm::length(result - c.expected), 0, 1e-4f) << c.what;
        else EXPECT_EQ(result, glm::vec3(99)) << c.what << ": untouched";
    }
    // The lane widens with the size level.
    area.boundsX = {10, 1};
    glm::vec3 result;
    // With a reach of 1 from x 13, failing means that the side still lies below 12 at this size
    // level.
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
    // A fixed seed repeats the same 200 draws on each run, so the count at the end is stable.
    Random random(5);
    int found = 0;
    for (int i = 0; i < 200; i++) {
        glm::vec3 p;
        // A draw may find no water, as the range of 12 goes well past the sides at 6; p is read
        // only after a success.
        if (!GameUtility::RandomPoint(random, &area, {0, -1, 0}, 12, p)) continue;
        found++;
        EXPECT_LE(std::abs(p.x), 6.0f + 1e-4f);
        // Measured across the water only, without the height, since the island is a circle seen
        // from above.
        EXPECT_GE(glm::length(glm::vec2(p.x, p.z)), 3.0f - 1e-3f) << "not on the island";
        EXPECT_FLOAT_EQ(p.y, -1);
    }
    EXPECT_GT(found, 150) << "most draws find water";
    // Starts away from zero to show that, with no area, the call itself writes the zero, unlike
    // NearestPoint, which leaves its result untouched on failure.
    glm::vec3 p(7);
    EXPECT_FALSE(GameUtility::RandomPoint(random, nullptr, {0, -1, 0}, 12, p));
    EXPECT_EQ(p, glm::vec3(0));
}
