// Flying bonuses: placed ahead by size level, caught for the sky-bonus window and its x30 offer.
#include <gtest/gtest.h>

#include <climits>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusTestRig.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/FlyBonusWindow.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/MoneyConvertor.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/behaviours/SeagullFly.h"

namespace {
// Each test starts in a cleared sea with placing switched off, so the flyers it finds are those it
// asked for through SpawnObj.
class FlyBonusTest : public ::testing::Test {
protected:
    GameTestRig rig;
    void SetUp() override {
        rig.StartGame(kGameScene);
        rig.Frames(2);
        ClearTheSea(rig);
    }
    FlyBonusSpawnManager* Placer() { return rig.scene().FindComponent<FlyBonusSpawnManager>(); }
    FlyBonusWindow* Window() { return rig.scene().FindComponent<FlyBonusWindow>(); }
    // The third value, 0.5, is the height of the flyer and comes back as the y of lastPos.
    static FlyBonusData Row(int sizeStart, const char* flyer, float spawnTime) { return {sizeStart, flyer, 0.5f, spawnTime}; }
};

// A row applies only above its starting level: with rows at 0, 10 and 20, level 10 still uses the
// first row and level 11 the second. The last row has no upper end, so level 90 stays on it.
TEST_F(FlyBonusTest, SizeLevelPicksTheRow) {
    FlyBonusSpawnManager* p = Placer();
    p->flyObjects = {Row(0, "Seagull", 20), Row(10, "SmallPlane", 30), Row(20, "Seagull", 40)};
    const struct {
        int level;
        size_t row;
    } cases[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {90, 2}};
    for (const auto& c : cases) {
        p->sizeAtt->currentLvl = c.level;
        EXPECT_EQ(p->GetWorld(), &p->flyObjects[c.row]) << "level " << c.level;
    }
    // No row starts at 0 here, so level 3 is below the whole table and must still get a row.
    p->flyObjects = {Row(5, "Seagull", 20), Row(10, "SmallPlane", 30)};
    p->sizeAtt->currentLvl = 3;
    EXPECT_EQ(p->GetWorld(), &p->flyObjects[0]) << "below the first row: the first";
}

TEST_F(FlyBonusTest, PlacesOnTheLaneAtTheRowsIntervalAndStraightAheadInTutorial) {
    FlyBonusSpawnManager* p = Placer();
    PlayerController* player = PlayerController::instance;
    p->flyObjects = {Row(0, "Seagull", 20)};
    p->sizeAtt->currentLvl = 0;
    const float speed = player->GetPointerSpeed();
    const int placed = p->placed;
    // If the minimum distance were larger it would replace speed * 10, and the tutorial check
    // below would measure the wrong thing.
    ASSERT_GT(speed * 10, p->minDistance) << "the tutorial interval is beyond the minimum";
    // Moved off the middle of the lane, so that x tells the two modes apart: 0 for a normal flyer,
    // 1.2 for a tutorial one.
    player->pointer->transform.SetPosition({1.2f, -1, 5});
    const glm::vec3 p0 = player->pointer->transform.position();
    p->SpawnObj();
    EXPECT_EQ(p->lastPos, glm::vec3(0, 0.5f, p0.z + speed * 20));
    ASSERT_EQ(p->flying.size(), 1u);
    EXPECT_FALSE(p->flying[0].fly->bTutorial);
    p->bTutorial = true;
    p->SpawnObj();
    EXPECT_FLOAT_EQ(p->lastPos.x, p0.x);
    // Measured from the pointer and not from the flyer before, so this one lands nearer than the
    // first: 10 s of travel against 20 s.
    EXPECT_NEAR(p->lastPos.z, p0.z + speed * 10, 1e-3);
    EXPECT_TRUE(p->flying[1].fly->bTutorial);
    EXPECT_EQ(p->placed, placed + 2);
}

// Two faults in the table are tried in turn, a row without an interval and no rows at all. The
// first still places a flyer, the second places none, and each is logged once however often
// SpawnObj is called.
TEST_F(FlyBonusTest, EmptyTableOrNoIntervalWarnsOnceAndStaysSafe) {
    FlyBonusSpawnManager* p = Placer();
    preytest::LogLines log;
    p->flyObjects = {Row(0, "Seagull", 0)};
    p->bShouldSpawn = true;
    const float z = PlayerController::instance->pointer->transform.position().z;
    p->SpawnObj();
    p->SpawnObj();
    // Still one minimum distance after two calls, so the fallback does not add up from flyer to
    // flyer.
    EXPECT_NEAR(p->lastPos.z - z, p->minDistance, 1e-3) << "no interval: the minimum distance";
    EXPECT_EQ(log.Count("placing it"), 1);
    p->flyObjects.clear();
    const int placed = p->placed;
    for (int i = 0; i < 3; i++) p->SpawnObj();
    rig.Frames(5);
    EXPECT_EQ(p->placed, placed);
    EXPECT_EQ(log.Count("table of flying objects is empty"), 1);
}

// Two rounds of 100 pay 3000 each and the closed window adds its plain 70, which makes 6070. A
// grant that arrives after the window has paid or closed must leave the wallet alone.
TEST_F(FlyBonusTest, OfferPaysThirtyTimesTheShownAmountEachTimeAndCloseTheAmount) {
    FlyBonusWindow* w = Window();
    GameCore* core = GameCore::instance;
    core->SetMoneyAmount(0);
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        w->ShowWindow(100);
        // Gives the window time to open before its buttons are tapped.
        rig.Seconds(0.6);
        ASSERT_TRUE(rig.Shown("FlyBonusWindow"));
        EXPECT_EQ(w->rewardSumText->text, "+100");
        EXPECT_EQ(w->potentialSumReward->text, MoneyConvertor::Convert(3000));
        ASSERT_TRUE(rig.Tap("FlyBonusCollectButton"));
        GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::FlyBonus);  // taken again: nothing
        EXPECT_EQ(core->moneyAmount(), 3000 * (round + 1)) << "x30 of the base, never of the last payment";
        EXPECT_FALSE(rig.Shown("FlyBonusWindow"));
    }
    w->ShowWindow(70);
    rig.Seconds(0.6);
    ASSERT_TRUE(rig.Tap("FlyBonusCloseButton"));
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::FlyBonus);
    EXPECT_EQ(core->moneyAmount(), 6070);
    // INT_MAX / 20 is 107374182, and thirty times that is 3221225460, well past the int range.
    EXPECT_EQ(FlyBonusWindow::OfferAmount(INT_MAX / 20), INT_MAX) << "worked out in 64 bits and held in range";
    EXPECT_EQ(FlyBonusWindow::OfferAmount(1000), 30000);
}

TEST_F(FlyBonusTest, CatchingAPlacedFlyerOpensTheWindowWithItsBonus) {
    FlyBonusSpawnManager* p = Placer();
    p->flyObjects = {Row(0, "Seagull", 20)};
    p->SpawnObj();
    rig.Frames(1);
    SeagullFly* fly = p->flying.at(0).fly.Get();
    SharkMouth* mouth = PlayerController::instance->sharkMouth;
    // The contact is handed to the mouth directly, so the catch does not depend on steering the
    // shark into the flyer.
    mouth->OnTriggerEnter(*fly->gameObject->GetComponent<SphereCollider>());
    rig.Seconds(0.8);
    // Rounded to the nearest coin: a price of 13 gives 7.8 and so 8, where a bare cast would give
    // 7.
    const int expected = static_cast<int>(std::nearbyint(GameCore::instance->GetLowUpgrageAttributePrice() * 0.6));
    EXPECT_TRUE(rig.Shown("FlyBonusWindow"));
    EXPECT_EQ(Window()->rewardAmount, expected);
    EXPECT_TRUE(p->flying.empty());
}
}  // namespace
