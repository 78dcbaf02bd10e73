#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/FoodObject.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/world/FoodSpawners.h"
#include "game/world/SkyManager.h"
#include "game/world/SpaceModeManager.h"

namespace {
// The real game scene on a save that holds the last boss beaten, the size level and the space
// shark's ownership of each case.
class SpaceModeTest : public ::testing::Test {
protected:
    GameTestRig rig;
    SpaceModeManager* space = nullptr;
    PlayerController* player = nullptr;

    void Open(int bossId, int size, int owned) {
        rig.store.SetInt("BossID", bossId);
        rig.store.SetInt("Size", size);
        rig.store.SetInt("Shark-6", owned);
        // Each case is a new start of the game: the way up is opened once and never shut again.
        if (rig.engine.ActiveScene()) rig.engine.LoadScene(kGameScene);
        else rig.StartGame(kGameScene);
        rig.Frames(3);
        space = rig.scene().FindComponent<SpaceModeManager>();
        player = PlayerController::instance;
        ASSERT_NE(space, nullptr);
        ASSERT_NE(player, nullptr);
    }
    void Jump() { player->OnSharkJump.Invoke(); }
    SpaceFoodSpawnManager* Spawner() { return rig.scene().FindComponent<SpaceFoodSpawnManager>(); }
    std::vector<GameObject*> SpacePrey() {
        std::vector<GameObject*> out;
        std::vector<FoodObject*> foods;
        for (const auto& h : Spawner()->spawnedFoodPlanes)
            if (GameObject* plane = h.Get()) {
                foods.clear();
                plane->GetComponentsInChildren(foods);
                for (FoodObject* f : foods) out.push_back(f->gameObject);
            }
        return out;
    }
};
}  // namespace

TEST_F(SpaceModeTest, EachMissingConditionKeepsTheWayUpShut) {
    struct Case {
        int bossId, size, owned;
        bool ready, spaceHint;
    } cases[] = {
        {11, 2000, 1, true, false},  {10, 2000, 1, false, false}, {11, 1999, 1, false, false},
        {11, 2000, 0, false, false}, {0, 2500, 1, false, false},  {11, 1999, 0, false, true},
        {10, 1999, 0, false, false}, {25, 3000, 1, true, false},
    };
    for (const Case& c : cases) {
        Open(c.bossId, c.size, c.owned);
        const std::string row = "boss " + std::to_string(c.bossId) + ", size " + std::to_string(c.size) + ", owned " +
                                std::to_string(c.owned);
        EXPECT_EQ(space->bTransitionReady, c.ready) << row;
        EXPECT_EQ(rig.Shown("SwipeUpHint"), c.ready) << row;
        EXPECT_EQ(rig.Shown("SpaceHint"), c.spaceHint) << row;
        Jump();
        rig.Frames(2);
        EXPECT_EQ(space->bExecute, c.ready) << row << ": a jump starts the climb only when all three hold";
        EXPECT_EQ(player->currentState == SharkState::TransitionToSpace, c.ready) << row;
    }
}

TEST_F(SpaceModeTest, TheClimbFadesTheSkiesTurnsTheFogOffAndEndsInSpace) {
    Open(11, 2000, 1);
    RenderSettings& rs = rig.scene().System<RenderSettings>();
    SkyManager* sky = rig.scene().FindComponent<SkyManager>();
    const std::shared_ptr<Material> oceanSky = rs.skybox;
    GameObject* water = rig.scene().Find("Water");
    ASSERT_TRUE(water && water->activeInHierarchy());
    EXPECT_FALSE(Spawner()->gameObject->activeInHierarchy()) << "the space prey waits for the climb";

    Jump();
    rig.Frames(1);
    // Step one: the climb, the sky frozen for the space mode, the space sky black, its prey laid.
    EXPECT_EQ(player->currentState, SharkState::TransitionToSpace);
    EXPECT_TRUE(sky->bSpace);
    EXPECT_TRUE(space->bExecute && space->bIn && !space->bOut && !space->bInSpace);
    EXPECT_EQ(space->spaceSky->GetColor("_Tint"), glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(Spawner()->gameObject->activeInHierarchy());
    EXPECT_TRUE(rs.fog);
    EXPECT_EQ(rs.skybox, oceanSky);
    EXPECT_FALSE(rig.Shown("SwipeUpHint"));

    rig.Seconds(1);
    Jump();  // a second jump on the way up changes nothing
    const float halfway = player->pointer->transform.position().y;
    EXPECT_GT(halfway, 100.0f);
    EXPECT_LT(halfway, 2500.0f);
    EXPECT_LT(oceanSky->GetColor("_Tint").r, 0.7f) << "the ocean sky darkens toward black";

    // Step two, at 2.5 s: no fog, the space sky and its stars.
    rig.Seconds(1.6);
    EXPECT_FALSE(rs.fog);
    EXPECT_EQ(rs.skybox, space->spaceSky);
    EXPECT_TRUE(space->bOut && !space->bIn);
    EXPECT_TRUE(rig.scene().Find("SpaceStars")->activeInHierarchy());
    EXPECT_TRUE(water->activeInHierarchy()) << "the ocean goes only at the end";
    EXPECT_EQ(player->currentState, SharkState::TransitionToSpace);

    // Step three, at 5 s: the shark is up, the ocean hidden, the controller back to its own state.
    rig.Seconds(2.6);
    EXPECT_TRUE(space->bInSpace);
    EXPECT_FALSE(space->bOut);
    EXPECT_TRUE(player->bInSpace);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FLOAT_EQ(player->floorYLvl, 5000.0f);
    EXPECT_FALSE(water->activeInHierarchy());
    EXPECT_FALSE(rig.scene().Find("SeaFloor")->activeInHierarchy());
    EXPECT_NEAR(player->pointer->transform.position().y, 5000.0f, 210.0f) << "inside the space lane";
    const float tintUp = space->spaceSky->GetColor("_Tint").r;
    EXPECT_GT(tintUp, 0.5f) << "the space sky brightens from black";
    rig.Seconds(3);
    EXPECT_NEAR(player->shark->transform.position().y, 5000.0f, 210.0f);
    EXPECT_EQ(space->spaceSky->GetColor("_Tint").r, tintUp) << "the easing stops with the climb";

    // The space prey lies between 4900 and 5200; the ocean's spawner lays no more.
    const std::vector<GameObject*> prey = SpacePrey();
    ASSERT_GT(prey.size(), 100u);
    for (GameObject* p : prey) {
        EXPECT_GE(p->transform.position().y, 4900.0f);
        EXPECT_LE(p->transform.position().y, 5200.0f);
    }
    // A sharknado up here spins at the space lane's height, not at the old sea's.
    player->currentState = SharkState::Sharknado;
    rig.Frames(2);
    EXPECT_FLOAT_EQ(player->pointer->transform.position().y, SpaceModeManager::kSpaceHeight + 1);
    player->currentState = SharkState::Default;
    // Nor does a boss summon's weather bring rain here.
    rig.scene().System<BossWeather>().OnPlayerStartedBossFight.Invoke();
    EXPECT_FALSE(rig.scene().FindComponent<RainControllerManager>()->raining());
    rig.scene().System<BossWeather>().OnPlayerLoseBossFight.Invoke();

    auto* graduate = rig.scene().FindComponent<FoodSpawnManagerGraduate>();
    const long laid = graduate->planesLaid;
    rig.Seconds(5);
    EXPECT_EQ(graduate->planesLaid, laid);
    EXPECT_GT(space->eatenInSpace, 0) << "the shark eats its way through the space prey";
}

TEST_F(SpaceModeTest, AJumpWhileTheSharkIsHeldWaitsForItsOwnStateInsteadOfOverwriting) {
    // (A boss fight without its boat ends itself at once, so it stands in the fight flow's own tests.)
    for (SharkState held : {SharkState::Sharknado, SharkState::WorldTransition, SharkState::MiniBossFight}) {
        Open(11, 2000, 1);
        player->currentState = held;
        Jump();
        rig.Frames(3);
        EXPECT_EQ(player->currentState, held) << int(held);
        EXPECT_FALSE(space->bExecute) << int(held);
        EXPECT_TRUE(space->bJumpWaiting) << int(held);
        player->currentState = SharkState::Default;  // the fight, sharknado or shift is over
        rig.Frames(1);
        EXPECT_TRUE(space->bExecute) << int(held);
        EXPECT_FALSE(space->bJumpWaiting) << int(held);
        EXPECT_EQ(player->currentState, SharkState::TransitionToSpace) << int(held);
    }
}

TEST_F(SpaceModeTest, TheClimbLeavesZToTheWorldAndARecentringInSpaceMovesPreyAndSharkTogether) {
    Open(11, 2000, 1);
    Jump();
    rig.Seconds(1);
    // The world moved back under the climbing shark: the climb keeps lifting it where it now is.
    const glm::vec3 p = player->pointer->transform.position();
    player->pointer->transform.SetPosition({p.x, p.y, p.z - 300});
    while (!space->bInSpace) rig.Frames(1);
    EXPECT_FLOAT_EQ(player->pointer->transform.position().z, p.z - 300);
    EXPECT_FLOAT_EQ(player->pointer->transform.position().y, SpaceModeManager::kSpaceHeight);

    // The shark held still (no forward swim, no body to push the pointer on) on the recentring line.
    player->pointerSpeedMultiplier = 0;
    rig.scene().Find("Body")->GetComponent<Collider>()->SetEnabled(false);
    auto* recentring = rig.scene().FindComponent<GlobalZController>();
    const int shifts = recentring->shifts;
    const glm::vec3 line{0, SpaceModeManager::kSpaceHeight, recentring->rangeZ + 1};
    player->pointer->transform.SetPosition(line);
    player->shark->transform.SetPosition(line);
    struct Seen {
        Handle<GameObject> prey;
        glm::vec3 at;
    };
    std::vector<Seen> before;
    for (GameObject* prey : SpacePrey()) before.push_back({Handle<GameObject>(prey), prey->transform.position()});
    ASSERT_GT(before.size(), 100u);
    while (recentring->shifts == shifts) rig.Frames(1);
    const float back = recentring->rangeZ;
    EXPECT_NEAR(player->pointer->transform.position().z, line.z - back, 0.01f);
    EXPECT_NEAR(player->shark->transform.position().z, line.z - back, 0.01f);
    int checked = 0;
    for (const Seen& s : before)
        if (GameObject* prey = s.prey.Get(); prey && !prey->GetComponent<FoodObject>()->bEated) {
            const glm::vec3 now = prey->transform.position();
            EXPECT_NEAR(now.z, s.at.z - back, 0.01f);
            EXPECT_FLOAT_EQ(now.x, s.at.x);
            EXPECT_FLOAT_EQ(now.y, s.at.y);
            checked++;
        }
    EXPECT_GT(checked, 100);
    // No gap and no pile: the planes lie one length apart and the next follows the last one laid.
    std::vector<float> planes;
    for (const auto& h : Spawner()->spawnedFoodPlanes)
        if (GameObject* plane = h.Get()) planes.push_back(plane->transform.position().z);
    ASSERT_GE(planes.size(), 2u);
    const float length = Spawner()->foodPlaneSize;
    for (size_t i = 1; i < planes.size(); i++) EXPECT_NEAR(planes[i] - planes[i - 1], length, 0.01f);
    EXPECT_NEAR(Spawner()->spawnZ - planes.back(), length, 0.01f);
}
