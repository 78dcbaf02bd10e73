/*
 * Checks how the size level drives the sea floor's depth and the tiling of the water, and that
 * prey touching the floor is removed. A small scene holds a floor node with its trigger, the
 * tiling controller and a size attribute that both of them read. Tests change the level directly,
 * then run frames or step the easing by hand. Both are linear in the level, with a second slope
 * for the deep floor and a lower limit for the tiling.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/world/SkyManager.h"

namespace {
// The water materials with their tiling controller, and a floor node with its trigger and the deep-floor manager, and a size attribute to turn.
class FloorAndTilingTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameAttribute* size = nullptr;
    GameObject* floor = nullptr;
    WaterBottomManager* deep = nullptr;
    WaterTileMaterialController* tiling = nullptr;
    std::shared_ptr<Material> water = std::make_shared<Material>(ShaderKind::Water, "Water");
    std::shared_ptr<Material> swell = std::make_shared<Material>(ShaderKind::Water, "Swell");
    const float startY = -30;  // where level 0 keeps it

    void SetUp() override {
        rig.engine.RegisterScene(9, "floor", [this](Scene& s) {
            // The physics system has to be in this scene because the floor notices prey through
            // its trigger box.
            s.System<PhysicsWorld>();
            size = s.CreateObject("Size")->AddComponent<GameAttribute>();
            size->attributeName = "Size";
            floor = s.CreateObject("SeaFloor");
            floor->transform.SetLocalPosition({3, startY, 40});
            auto* box = floor->AddComponent<BoxCollider>();
            box->SetTrigger(true);
            box->SetSize({100, 2, 100});
            deep = floor->AddComponent<WaterBottomManager>();
            deep->waterBottom = floor;
            deep->sizeAtt = size;
            // Each pair is a value at level 0 and a change per level. Depths are positive and the
            // node's y is their negative, so level 0 gives -30, the same as startY.
            deep->waterBottomYPos = {30, 0.5f};
            deep->deepFloorYPos = {30, 2};
            tiling = s.CreateObject("Water")->AddComponent<WaterTileMaterialController>();
            tiling->mat1 = water;
            tiling->mat2 = swell;
            tiling->sizeAtt = size;
            // At level 10 the first pattern's target is 2 - 0.1 * 10 = 1 and the second's 4 + 0.5
            // * 10 = 9.
            tiling->waterTile1 = {2, -0.1f};
            tiling->waterTile2 = {4, 0.5f};
        });
        rig.engine.LoadScene(9);
        rig.Frames(1);
    }
    // Makes a touchable object with a given tag. The body is kinematic, so gravity does not move
    // it and it stays where the test puts it.
    GameObject* Drop(const std::string& tag, glm::vec3 at) {
        GameObject* o = rig.scene().CreateObject(tag + "Thing");
        o->tag = tag;
        o->transform.SetLocalPosition(at);
        o->AddComponent<SphereCollider>()->SetTrigger(true);
        o->AddComponent<Rigidbody>()->isKinematic = true;  // as the prey carries
        return o;
    }
};
}  // namespace

TEST_F(FloorAndTilingTest, FloorFollowsTheSizeToTwentyThenSinksFurtherWithoutAJump) {
    // waterBottomYPos (30, 0.5) to level 20, then deepFloorYPos (30, 2) for the levels beyond it,
    // counted from its own level-0 value.
    struct Case {
        int level;
        float y;
    } cases[] = {{0, -30}, {19, -39.5f}, {20, -40}, {21, -42}, {26, -52}, {20, -40}, {2000, -40 - 2 * 1980}};
    // Level 20 gives 30 + 0.5 * 20 = 40, and from there each level adds 2, so 26 gives 40 + 6 * 2
    // = 52. Returning to 20 after 26 shows that the depth follows from the level alone, with
    // nothing carried over.
    for (const Case& c : cases) {
        size->currentLvl = c.level;
        rig.Frames(1);
        EXPECT_FLOAT_EQ(floor->transform.position().y, c.y) << "level " << c.level;
        EXPECT_FLOAT_EQ(floor->transform.position().x, 3.0f);
        EXPECT_FLOAT_EQ(floor->transform.position().z, 40.0f);
    }
    // Continuous: one level deeper never moves the floor up nor by more than the steeper of the two steps.
    for (int level = 0; level < 60; level++)
        EXPECT_GE(deep->FloorDepth(level + 1) - deep->FloorDepth(level), 0.5f - 1e-4f) << level;
    for (int level = 0; level < 60; level++) EXPECT_LE(deep->FloorDepth(level + 1) - deep->FloorDepth(level), 2 + 1e-4f) << level;
}

// Two components write to the same floor node: the controller moves it under the shark in x and z,
// and the manager decides its y. The levels lie at and beyond the bend at 20, where a depth from
// another rule would show.
TEST_F(FloorAndTilingTest, TheFloorsDepthIsTheKeepersEvenWithTheControllerMovingIt) {
    GameObject* shark = rig.scene().CreateObject("Shark");
    shark->transform.SetPosition({-5, -2, 500});
    auto* bottom = rig.scene().CreateObject("Bottom")->AddComponent<WaterBottomController>();
    bottom->waterBottom = floor;
    bottom->player = shark;
    bottom->sizeAtt = size;
    for (int level : {20, 21, 40}) {
        size->currentLvl = level;
        // Two frames let both components act on the new level, so the result does not hinge on
        // which of them runs first.
        rig.Frames(2);
        EXPECT_FLOAT_EQ(floor->transform.position().y, -deep->FloorDepth(level)) << "level " << level;
        EXPECT_FLOAT_EQ(floor->transform.position().x, -5.0f) << "it travels under the shark";
        EXPECT_FLOAT_EQ(floor->transform.position().z, 500.0f);
    }
}

// The box is 2 high and centred on startY, so it reaches from -31 to -29. The first prey and the
// untagged object start inside it and the far prey 50 above, which separates the effect of the tag
// from that of touching.
TEST_F(FloorAndTilingTest, PreyThatReachesTheFloorLeavesTheWorldOtherThingsStay) {
    Handle<GameObject> prey(Drop("Food", {3, startY, 40}));
    Handle<GameObject> rock(Drop("Untagged", {4, startY, 41}));
    Handle<GameObject> farPrey(Drop("Food", {3, startY + 50, 40}));
    rig.Frames(3);
    EXPECT_FALSE(prey) << "the sunk prey is removed";
    EXPECT_TRUE(rock) << "only prey is taken";
    EXPECT_TRUE(farPrey) << "prey above the floor swims on";
}

TEST_F(FloorAndTilingTest, WaterTilingStartsOnTheLevelsTargetThenEasesTowardTheNewOne) {
    auto tile = [](const std::shared_ptr<Material>& m) { return m->GetTextureScale("_MainTex"); };
    // Snapped at level 10: both set square on their targets at once.
    size->currentLvl = 10;
    tiling->Snap();
    EXPECT_FLOAT_EQ(tile(water).x, 1.0f);
    EXPECT_FLOAT_EQ(tile(water).y, 1.0f);
    EXPECT_FLOAT_EQ(tile(swell).x, 9.0f);
    EXPECT_FLOAT_EQ(tile(swell).y, 9.0f);
    // Otherwise the controller's own update could ease the tiling as well and spoil the steps'
    // numbers.
    tiling->SetEnabled(false);  // stepped by hand below

    size->currentLvl = 0;  // targets 2 and 4
    struct Step {
        float dt, water, swell;
    } steps[] = {{0.25f, 1.25f, 7.75f}, {0.0f, 1.25f, 7.75f}, {-1.0f, 1.25f, 7.75f}, {0.5f, 1.625f, 5.875f}, {3.0f, 2.0f, 4.0f}};
    for (const Step& s : steps) {
        tiling->Ease(s.dt);
        EXPECT_NEAR(tile(water).x, s.water, 1e-5f) << "dt " << s.dt;
        EXPECT_NEAR(tile(water).y, s.water, 1e-5f) << "dt " << s.dt;
        EXPECT_NEAR(tile(swell).x, s.swell, 1e-5f) << "dt " << s.dt;
    }
    // A level far past the table's end keeps a pattern on the water.
    size->currentLvl = 400;
    tiling->Ease(1);
    EXPECT_NEAR(tile(water).x, WaterTileMaterialController::kFinestTile, 1e-5f);
}
