/*
 * Checks the world's ray and overlap queries against small scenes whose answers follow from plain
 * geometry. The parameterised tests build their scene from one table row or filter a fixed scene
 * with it, and query straight after construction, because PhysicsTestScene has already run a frame
 * by then. Tests that move objects or change the cell size afterwards must call SyncTransforms
 * before they query. Rays are checked for distance, point, normal, order and reach, overlaps for
 * layers and triggers.
 */
#include <limits>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

// An absolute tolerance in world units for distances and points, and per component for normals.
// The distances here stay below about 30, where float rounding is far smaller than this.
constexpr float kTol = 1e-3f;

enum class Kind { Sphere, Box, Capsule };

struct RayCase {
    const char* name;
    Kind kind;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    glm::vec3 size;  // sphere: x = radius; box: size; capsule: x = radius, y = height
    glm::vec3 origin, direction;
    float distance;
    glm::vec3 normal;
};

// Components the shape has no use for are ignored, so the table can leave them 0. The capsule's
// direction is left at its default, and the capsule rows count on that being the y axis.
void AddShape(GameObject* o, Kind kind, const glm::vec3& size) {
    switch (kind) {
        case Kind::Sphere: o->AddComponent<SphereCollider>()->SetRadius(size.x); break;
        case Kind::Box: o->AddComponent<BoxCollider>()->SetSize(size); break;
        case Kind::Capsule: {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->SetRadius(size.x);
            c->SetHeight(size.y);
            break;
        }
    }
}

class RayHits : public testing::TestWithParam<RayCase> {};

// The table gives no hit point: it is worked out from the origin, direction and distance, so a row
// cannot contradict itself. Both checks that guard later reads are ASSERTs, since a missed ray
// would leave nothing meaningful in hit.
TEST_P(RayHits, GivesPointNormalAndDistance) {
    const RayCase& p = GetParam();
    PhysicsTestScene t([&](Scene& s) {
        GameObject* o = s.CreateObject("target");
        o->transform.SetLocalPosition(p.position);
        o->transform.SetLocalEulerAngles(p.eulerDegrees);
        o->transform.SetLocalScale(p.scale);
        AddShape(o, p.kind, p.size);
    });
    RaycastHit hit;
    ASSERT_TRUE(t.world().RayCast(p.origin, p.direction, 100.0f, hit)) << p.name;
    EXPECT_NEAR(hit.distance, p.distance, kTol) << p.name;
    // Distance is in world units whatever the length of the direction, hence the normalize. The
    // row with direction {0, 0, 10} still expects 4, not 0.4.
    const glm::vec3 expectedPoint = p.origin + glm::normalize(p.direction) * p.distance;
    for (int a = 0; a < 3; a++) {
        EXPECT_NEAR(hit.point[a], expectedPoint[a], kTol) << p.name << " point axis " << a;
        EXPECT_NEAR(hit.normal[a], p.normal[a], kTol) << p.name << " normal axis " << a;
    }
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject->name, "target");
}

const float kS2 = std::sqrt(2.0f), kH = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, RayHits,
    testing::Values(
        RayCase{"sphere", Kind::Sphere, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        RayCase{"sphere off centre", Kind::Sphere, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0.6f, 0, 0}, {0, 0, 1}, 4.2f, {0.6f, 0, -0.8f}},
        RayCase{"sphere scales by largest axis", Kind::Sphere, {0, 0, 5}, {0, 0, 0}, {1, 3, 2}, {0.5f, 0, 0}, {0, 0, 0}, {0, 0, 1}, 3.5f, {0, 0, -1}},
        RayCase{"unnormalised direction", Kind::Sphere, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 10}, 4, {0, 0, -1}},
        RayCase{"box face", Kind::Box, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        RayCase{"box from above", Kind::Box, {0, -3, 0}, {0, 0, 0}, {1, 1, 1}, {4, 2, 4}, {1, 5, 1}, {0, -1, 0}, 7, {0, 1, 0}},
        RayCase{"box turned a quarter", Kind::Box, {0, 0, 5}, {0, 90, 0}, {1, 1, 1}, {4, 2, 2}, {0, 0, 0}, {0, 0, 1}, 3, {0, 0, -1}},
        RayCase{"box turned 45 degrees", Kind::Box, {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {2, 2, 2}, {0.3f, 0, 0}, {0, 0, 1}, 5 - kS2 + 0.3f, {kH, 0, -kH}},
        RayCase{"scaled box", Kind::Box, {0, 0, 5}, {0, 0, 0}, {1, 1, 3}, {2, 2, 2}, {0, 0, 0}, {0, 0, 1}, 2, {0, 0, -1}},
        RayCase{"capsule side", Kind::Capsule, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0.5f, 3, 0}, {0, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        RayCase{"capsule round end", Kind::Capsule, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0.5f, 3, 0}, {0, 1.3f, 0}, {0, 0, 1}, 4.6f, {0, 0.6f, -0.8f}},
        RayCase{"capsule end on", Kind::Capsule, {0, 0, 5}, {0, 0, 0}, {1, 1, 1}, {0.5f, 3, 0}, {0, 10, 5}, {0, -1, 0}, 8.5f, {0, 1, 0}}));

struct MissCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
};

class RayMisses : public testing::TestWithParam<MissCase> {};

// RayCast and RayCastAll must agree that there is nothing, so each row runs through both.
TEST_P(RayMisses, ReturnsFalse) {
    const MissCase& p = GetParam();
    PhysicsTestScene t([&](Scene& s) {
        GameObject* ball = s.CreateObject("ball");
        ball->transform.SetLocalPosition({0, 0, 5});
        ball->AddComponent<SphereCollider>()->SetRadius(1);
        GameObject* rock = s.CreateObject("rock");
        rock->transform.SetLocalPosition({10, 0, 5});
        rock->transform.SetLocalEulerAngles({0, 45, 0});
        rock->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    });
    RaycastHit hit;
    EXPECT_FALSE(t.world().RayCast(p.origin, p.direction, p.maxDistance, hit)) << p.name;
    EXPECT_TRUE(t.world().RayCastAll(p.origin, p.direction, p.maxDistance).empty()) << p.name;
}

// The near misses are tight on purpose. The ball has radius 1, so x = 1.1 passes it by 0.1, and
// its near side at z = 4 is just beyond a reach of 3.9. The turned rock ends at x = 10 + 1.414 =
// 11.414, short of 11.5. A ray that starts inside a shape does not hit that shape, and a zero
// direction, which cannot be normalised, counts as a miss.
INSTANTIATE_TEST_SUITE_P(Cases, RayMisses,
                         testing::Values(MissCase{"pointing away", {0, 0, 0}, {0, 0, -1}, 100},
                                         MissCase{"passing beside", {1.1f, 0, 0}, {0, 0, 1}, 100},
                                         MissCase{"too short", {0, 0, 0}, {0, 0, 1}, 3.9f},
                                         MissCase{"starting inside", {0, 0, 5}, {0, 0, 1}, 100},
                                         MissCase{"past the turned box corner", {11.5f, 0, 0}, {0, 0, 1}, 100},
                                         MissCase{"zero direction", {0, 0, 0}, {0, 0, 0}, 100}));

// Keeps the order of the hits, so comparing the result also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->gameObject->name);
    return out;
}

TEST(RayCastAll, ListsHitsNearestFirstWithinReach) {
    PhysicsTestScene t([](Scene& s) {
        // Created out of order by distance, so the expected list cannot come from creation order.
        const float zs[] = {9, 3, 30, 6};
        const char* names[] = {"far", "near", "farthest", "middle"};
        for (int i = 0; i < 4; i++) {
            GameObject* o = s.CreateObject(names[i]);
            o->transform.SetLocalPosition({0, 0, zs[i]});
            o->AddComponent<SphereCollider>()->SetRadius(1);
        }
        GameObject* aside = s.CreateObject("aside");
        aside->transform.SetLocalPosition({5, 0, 4});
        aside->AddComponent<SphereCollider>();
        // The sea floor is big enough to sit outside the grid cells.
        GameObject* floor = s.CreateObject("floor");
        // The floor's top is at y = -2 + 0.5 = -1.5. The level rays at y = 0 pass above it and
        // must not list it, while the ray straight down from y = 10 travels 11.5 to reach it.
        floor->transform.SetLocalPosition({0, -2, 0});
        floor->AddComponent<BoxCollider>()->SetSize({1000, 1, 1000});
    });
    const auto all = t.world().RayCastAll({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Names(all), (std::vector<std::string>{"near", "middle", "far", "farthest"}));
    ASSERT_EQ(all.size(), 4u);
    // Each distance is the sphere's z less its radius of 1, for example 9 - 1 = 8 for "far".
    EXPECT_NEAR(all[0].distance, 2, kTol);
    EXPECT_NEAR(all[1].distance, 5, kTol);
    EXPECT_NEAR(all[2].distance, 8, kTol);
    EXPECT_NEAR(all[3].distance, 29, kTol);
    // Reach is measured to the surface: "middle" is met at 5 and stays in, "far" is met at 8 and
    // drops out.
    EXPECT_EQ(Names(t.world().RayCastAll({0, 0, 0}, {0, 0, 1}, 6.0f)), (std::vector<std::string>{"near", "middle"}));

    RaycastHit hit;
    // From the other side the order turns round, so the single hit must be the sphere at z = 30.
    ASSERT_TRUE(t.world().RayCast({0, 0, 40}, {0, 0, -1}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "farthest");
    ASSERT_TRUE(t.world().RayCast({3, 10, 3}, {0, -1, 0}, 100, hit));
    EXPECT_EQ(hit.collider->gameObject->name, "floor");
    EXPECT_NEAR(hit.distance, 11.5f, kTol);
}

// Four things around the origin: two on layer 0, one trigger on layer 3, one solid on layer 5.
struct MaskCase {
    const char* name;
    uint32_t mask;
    bool includeTriggers;
    std::vector<std::string> expected;  // sorted
};

class LayerMask : public testing::TestWithParam<MaskCase> {};

// One scene serves every row, and the sphere overlap, the turned box overlap and the ray must all
// apply the mask and the trigger flag alike.
TEST_P(LayerMask, QueriesSkipExcludedLayersAndTriggersWhenAsked) {
    const MaskCase& p = GetParam();
    PhysicsTestScene t([](Scene& s) {
        struct Thing {
            const char* name;
            glm::vec3 at;
            int layer;
            bool trigger;
        };
        // "distant" sits on layer 0 and is solid, so the filters let it through in several rows;
        // it must be left out by position alone.
        const Thing things[] = {{"fish", {1, 0, 0}, 0, false},
                                {"rock", {-1, 0, 0}, 0, false},
                                {"food", {0, 1, 0}, 3, true},
                                {"boat", {0, 0, 1}, 5, false},
                                {"distant", {0, 0, 20}, 0, false}};
        for (const Thing& th : things) {
            GameObject* o = s.CreateObject(th.name);
            o->transform.SetLocalPosition(th.at);
            o->SetLayer(th.layer);
            o->AddComponent<SphereCollider>()->SetTrigger(th.trigger);
        }
    });
    // Overlap results are compared as a set: sorting the names here, and in the table, keeps the
    // test free of the order in which the world finds them.
    auto names = [](std::vector<Collider*> found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(t.world().OverlapSphere({0, 0, 0}, 1.0f, p.mask, p.includeTriggers)), p.expected) << p.name;
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    EXPECT_EQ(names(t.world().OverlapBox({0, 0, 0}, {1, 1, 1}, turned, p.mask, p.includeTriggers)), p.expected)
        << p.name;
    // A ray up the y axis meets only "food" (layer 3, a trigger).
    RaycastHit hit;
    // Both filters must let the food through. Layers 3 and 5 with triggers give a hit; layer 3
    // without triggers does not, although the layer matches.
    const bool wantsFood = (p.mask & LayerBit(3)) && p.includeTriggers;
    EXPECT_EQ(t.world().RayCast({0, -5, 0}, {0, 1, 0}, 100, hit, p.mask, p.includeTriggers), wantsFood) << p.name;
}

// Mask and trigger flag narrow the result independently: asking for triggers adds nothing when the
// mask is 0, and layer 3 is empty without them because the food is the one thing on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerMask,
    testing::Values(MaskCase{"everything", AllLayers, true, {"boat", "fish", "food", "rock"}},
                    MaskCase{"no triggers", AllLayers, false, {"boat", "fish", "rock"}},
                    MaskCase{"layer 0 only", LayerBit(0), true, {"fish", "rock"}},
                    MaskCase{"layers 3 and 5", LayerBit(3) | LayerBit(5), true, {"boat", "food"}},
                    MaskCase{"layer 3 without triggers", LayerBit(3), false, {}},
                    MaskCase{"nothing", 0u, true, {}}));

TEST(Query, SeesObjectsMovedAfterSyncTransforms) {
    PhysicsTestScene t([](Scene& s) {
        GameObject* o = s.CreateObject("buoy");
        o->AddComponent<SphereCollider>();
    });
    GameObject* buoy = t.scene->Find("buoy");
    buoy->transform.SetLocalPosition({0, 0, 50});
    // No Step is run after the move, so this call alone must bring the world up to date. The two
    // overlaps then check that the buoy has left its old place as well as arrived at the new one.
    t.world().SyncTransforms();
    EXPECT_TRUE(t.world().OverlapSphere({0, 0, 0}, 1).empty());
    EXPECT_EQ(t.world().OverlapSphere({0, 0, 50}, 1).size(), 1u);
}

}  // namespace

// A ray of unlimited reach passing beside a sphere or capsule in the same (large) grid cell once
// counted its far end as a hit.
TEST(Query, AnUnlimitedRayBesideARoundShapeInABigCellMisses) {
    PhysicsTestScene t([&](Scene& s) {
        GameObject* ball = s.CreateObject("ball");
        ball->transform.SetLocalPosition({0, 0, 5});
        ball->AddComponent<SphereCollider>()->SetRadius(1);
        GameObject* pill = s.CreateObject("pill");
        pill->transform.SetLocalPosition({20, 0, 5});
        pill->AddComponent<CapsuleCollider>()->SetRadius(1);
    });
    // The cell size changes after the scene is built, so the transforms are synced again before
    // the rays are cast.
    t.world().SetCellSize(256);
    t.world().SyncTransforms();
    const float unlimited = std::numeric_limits<float>::infinity();
    RaycastHit hit;
    // Both shapes have radius 1, so x = 1.5 and x = 21.5 each pass 0.5 outside the surface. The
    // ray at x = 0.5 does cross the ball, which shows that infinite reach still finds real hits.
    EXPECT_FALSE(t.world().RayCast({1.5f, 0, 0}, {0, 0, 1}, unlimited, hit));
    EXPECT_FALSE(t.world().RayCast({21.5f, 0, 0}, {0, 0, 1}, unlimited, hit));
    EXPECT_TRUE(t.world().RayCast({0.5f, 0, 0}, {0, 0, 1}, unlimited, hit));
    EXPECT_TRUE(t.world().RayCastAll({1.5f, 0, 0}, {0, 0, 1}, unlimited).empty());
}
