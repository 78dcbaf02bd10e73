/*
 * Plays boss fights from summons to reward or loss in the game scene, driving the manager, the
 * spawner, the fight screen and the boat together. A case usually summons a boss with the widget's
 * button, moves the steering pointer into the boat to start the fight, then lets frames pass until
 * the boat sinks or the countdown runs out. The save carries the shark that unlocks the widget and
 * the bosses beaten. A summons outlasts its fight: after a loss it ends once the boat has been
 * left behind.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/ArrowDirection.h"
#include "game/combat/BossBoat.h"
#include "game/combat/BossFightManager.h"
#include "game/combat/BossFightUI.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/world/SkyManager.h"
#include "../hud/HudTestFixture.h"

namespace {
// The pointers belong to the running scene and are valid until the next Start. Boats can be
// destroyed while a test runs, so one is held only as long as the test keeps it alive.
class BossFightTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    BossFightManager* manager = nullptr;
    BossSpawnManager* spawner = nullptr;
    BossFightUI* ui = nullptr;
    PlayerController* player = nullptr;

    void SetUp() override {
        // The widget stays hidden without this key, so it is saved before the scene starts.
        rig.store.SetInt("Shark-1", 1);
        Start();
    }
    // A restart rebuilds the scene on the same save, which is why the pointers are fetched again
    // below either way.
    void Start(bool restart = false) {
        if (restart) rig.Restart(kGameScene);
        else rig.StartGame(kGameScene);
        core = GameCore::instance;
        manager = core->bossFightManager;
        spawner = core->bossSpawnManager;
        ui = core->bossFightUI;
        player = core->playerController;
        ASSERT_TRUE(manager && spawner && ui && player);
    }
    // Summons the next boss with the start button, its wait filled.
    BossBoat* Summon() {
        manager->Update();  // takes the next boss as the one offered
        // The timer is set to exactly the boss's wait, so the button appears on the next frame.
        // With no boss on offer it is 0 and the tap is expected to fail.
        manager->timer = manager->currentBoss ? manager->currentBoss->timeToSpawn : 0;
        rig.Frames(1);
        EXPECT_TRUE(rig.Tap("BossFightButton"));
        return spawner->currentBoss.Get();
    }
    // Puts the steering pointer inside the boat, which starts the fight on its next frame.
    void Reach(BossBoat* boat) {
        // The fight starts from the pointer's position, so moving the pointer is enough and the
        // shark need not swim there.
        player->pointer->transform.SetPosition(boat->transform().position());
        rig.Frames(1);
    }
    // A fight against a boat too tough to sink, kept on until its countdown has run out.
    BossBoat* RunOutTheCountdown() {
        BossBoat* boat = Summon();
        if (!boat) return nullptr;
        // At 100 a strike, the damage at strength 0 with shark 0, a million health takes ten
        // thousand strikes, far more than fit into the countdown.
        boat->SetHealth(1000000);
        Reach(boat);
        rig.Seconds(20.5);
        return boat;
    }
    bool HudShown() const { return core->mainCanvas->GetComponent<Canvas>()->enabled(); }
    // Uses the current price of the cheapest upgrade, so the expected reward follows the attribute
    // levels the test has set.
    int SizeOfReward(int times) const { return BossFightUI::Reward(core->GetLowUpgrageAttributePrice(), times); }
};

TEST_F(BossFightTest, WidgetFillsAndTheStartButtonAppearsInTheFrameTheWaitIsReached) {
    rig.Frames(1);
    ASSERT_NE(manager->currentBoss, nullptr);
    manager->currentBoss->timeToSpawn = 0.5f;
    manager->timer = 0;
    EXPECT_TRUE(rig.Shown("BossWidget"));
    int frames = 0;
    float before = 0;
    // The frame limit keeps a timer that does not move from hanging the test; half a second takes
    // about 60 frames.
    while (manager->timer < 0.5f && frames < 200) {
        EXPECT_FALSE(rig.Shown("BossFightButton")) << "shown a frame early at " << manager->timer;
        before = manager->timer;
        rig.Frames(1);
        frames++;
        if (manager->timer < 0.5f) {
            // The bar is drawn from the timer as it was before this frame's step: a timer of 0.25
            // at the start of the frame shows half a bar even though it has moved on since.
            EXPECT_NEAR(manager->fillBar->fillAmount, before / 0.5f, 1e-4f);
        }
    }
    EXPECT_TRUE(rig.Shown("BossFightButton")) << "not shown in the frame the wait was reached";
    EXPECT_EQ(manager->sharkIcon->color, manager->sharkFilled);
    EXPECT_FLOAT_EQ(manager->fillBar->fillAmount, 1);
}

TEST_F(BossFightTest, WithoutTheSharkOfIdOneTheWidgetStaysHiddenAndDoesNotFill) {
    // The key is removed after the scene has started, so the widget has to follow the save while
    // it runs and not just at start-up.
    rig.store.DeleteKey("Shark-1");
    rig.Seconds(1);
    EXPECT_FALSE(rig.Shown("BossWidget"));
    EXPECT_FLOAT_EQ(manager->timer, 0);
}

// The distance grows with the speed level, which keeps the approach at about ten seconds for a
// slow shark and a fast one alike.
TEST_F(BossFightTest, ABossIsPlacedTenSecondsAheadAtTheForwardSpeed) {
    for (int speed : {0, 12, 60}) {
        core->speedAttribute->currentLvl = speed;
        BossBoat* boat = Summon();
        ASSERT_NE(boat, nullptr);
        const float ahead = boat->transform().position().z - player->pointer->transform.position().z;
        EXPECT_NEAR(ahead, player->GetPointerSpeed() * 10, 1e-3f) << "speed level " << speed;
        EXPECT_TRUE(manager->bFight);
        EXPECT_TRUE(core->bossFightManager->skyManager->bBossFight);
        EXPECT_TRUE(manager->arrowObj->gameObject->activeSelf());
        EXPECT_FALSE(rig.Shown("BossWidget"));
        rig.Frames(1);
        const glm::vec3 arrow = manager->arrowObj->transform().position();
        glm::vec3 to = boat->transform().position() - arrow;
        // The height difference is left out because the arrow turns in the horizontal plane; 0.99
        // allows it about 8 degrees of error.
        to.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(to), manager->arrowObj->transform().forward()), 0.99f) << "the arrow points at the boat";
        // Ends this summons so that the next speed can summon a boat of its own.
        manager->LoseFight();
        rig.Frames(1);
    }
}

// Ten strength levels add 90 to the base of 100, and shark 2 multiplies the result by three: 190 x
// 3 = 570.
TEST_F(BossFightTest, AStrikeGrowsWithStrengthAndTheRankOfTheSharkInPlay) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    struct Case { int strength, sharkID, damage; };
    for (const Case& c : {Case{0, 0, 100}, Case{10, 0, 190}, Case{10, 2, 570}}) {
        core->strengthAttribute->currentLvl = c.strength;
        core->sharkID = c.sharkID;
        EXPECT_EQ(boat->StrikeDamage(), c.damage) << "strength " << c.strength << ", shark " << c.sharkID;
    }
}

TEST_F(BossFightTest, TapsShortenTheStrikeDelayWhichCreepsBackWithoutThem) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    boat->SetHealth(1000000);
    Reach(boat);
    ASSERT_TRUE(boat->bFight);
    // Three seconds without a tap bring the delay to its upper limit, and the speed bar, 1 - delay
    // / longest delay, to 0.
    rig.Seconds(3);
    EXPECT_FLOAT_EQ(boat->hitRate, boat->maxHitDelay) << "no taps: the slowest strikes";
    EXPECT_NEAR(ui->attackSpeedBar->fillAmount, 0, 1e-5f);
    const int pulses = rig.haptics.pulses;
    for (int i = 0; i < 40; i++) {
        // The release comes first and gets a frame of its own, so that each press after it counts
        // as a new tap.
        rig.engine.input.PointerUp({270, 480});
        rig.Frames(1);
        rig.engine.input.PointerDown({270, 480});
        rig.Frames(1);
    }
    // Forty taps are more than enough to reach the lower limit: the delay stops at the length of a
    // punch, so strikes cannot overlap.
    EXPECT_FLOAT_EQ(boat->hitRate, boat->punchDuration) << "fast taps: the quickest strikes";
    // The bar may show the delay of the frame before (one frame of recovery, 1/120 s).
    EXPECT_NEAR(ui->attackSpeedBar->fillAmount, 1 - boat->punchDuration / boat->maxHitDelay, 0.01f / boat->maxHitDelay);
    EXPECT_EQ(rig.haptics.pulses - pulses, 40) << "one light pulse a tap";
}

TEST_F(BossFightTest, StrikesTakeHealthUntilTheBoatSinksAndTheRewardWindowPaysOnce) {
    core->strengthAttribute->currentLvl = 0;
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    // At 100 a strike, 250 health takes three strikes, the last one going past zero.
    boat->SetHealth(250);
    Reach(boat);
    EXPECT_EQ(player->currentState, SharkState::BossFight);
    EXPECT_FALSE(HudShown());
    // Stops in the frame the reward opens and gives up after 15 seconds at 120 frames a second.
    for (int i = 0; i < 120 * 15 && !ui->rewardOpen(); i++) rig.Frames(1);
    ASSERT_TRUE(ui->rewardOpen()) << "health left " << boat->health;
    EXPECT_EQ(boat->currentState, BossState::Win);
    EXPECT_EQ(rig.store.GetInt("Boss_0"), 1);
    EXPECT_EQ(rig.store.GetInt("BossID", -1), 0);
    EXPECT_TRUE(rig.Shown("BossRewardWindow"));

    // Nothing may be pending before the tap, or the sum below would include coins from elsewhere.
    ASSERT_EQ(core->PendingGrant(Wallet::Coins), 0);
    ASSERT_TRUE(rig.Tap("BossCloseRewardButton"));
    ui->CloseWindow();
    ui->GiveReward();  // a late offer grant after the window closed pays nothing either
    // The burst pays twelve equal whole pieces, so the remainder is lost: a reward of 1000 makes
    // 83 a piece and 996 in total.
    EXPECT_EQ(core->PendingGrant(Wallet::Coins), SizeOfReward(20) / 12 * 12);
    rig.Seconds(3);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_TRUE(HudShown());
    EXPECT_FALSE(manager->bFight);
    EXPECT_FALSE(manager->skyManager->bBossFight);
    EXPECT_EQ(spawner->IndexOf(manager->currentBoss), 1) << "the next boss is offered";
    EXPECT_TRUE(boat == nullptr || Handle<BossBoat>(boat).Get() == nullptr || boat->currentState == BossState::Win)
        << "the beaten boat is not sent away";
}

TEST_F(BossFightTest, TakingTheOfferPaysSixtyCheapestUpgrades) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    // A boat that starts with no health is won as soon as the fight begins, which skips the
    // strikes and leads straight to the reward window.
    boat->SetHealth(0);
    Reach(boat);
    rig.Frames(2);
    ASSERT_TRUE(ui->rewardOpen());
    ASSERT_EQ(core->PendingGrant(Wallet::Coins), 0);
    ASSERT_TRUE(rig.Tap("BossCollectRewardButton"));
    EXPECT_FALSE(ui->rewardOpen());
    // The offer has already paid and closed the window, so this close must not add the plain
    // reward of twenty upgrades on top.
    ui->CloseWindow();
    EXPECT_EQ(core->PendingGrant(Wallet::Coins), SizeOfReward(60) / 12 * 12);
}

TEST_F(BossFightTest, ACountdownRunOutOpensTheLoseWindowAndClosingItSendsTheBoatAway) {
    BossBoat* boat = RunOutTheCountdown();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(ui->loseOpen());
    EXPECT_FALSE(rig.Shown("BossTimer"));
    EXPECT_TRUE(rig.Shown("BossLoseWindow"));
    ASSERT_TRUE(rig.Tap("BossCloseLoseButton"));
    EXPECT_EQ(boat->currentState, BossState::Lose);
    EXPECT_EQ(player->currentState, SharkState::Default);
    // Closing the window frees the shark at once, but the summons lasts until the boat has dropped
    // behind, and the wait for the next try starts from there.
    EXPECT_TRUE(manager->bFight) << "the summon ends only once the boat is behind";
    rig.Seconds(4);
    EXPECT_FALSE(manager->bFight);
    EXPECT_FALSE(manager->skyManager->bBossFight);
    EXPECT_LT(manager->timer, 4) << "the wait started over";
    EXPECT_EQ(spawner->IndexOf(manager->currentBoss), 0) << "the same boss is offered again";
    // A loss leaves the boss unmarked in the save, which is why it is offered again.
    EXPECT_EQ(rig.store.GetInt("Boss_0"), 0);
}

// The boat stays in the scene while the lose window is open, so it can still sink. The win must
// then replace the loss, and a late close of the lose window must not turn the boat's state back.
TEST_F(BossFightTest, ABoatSunkAfterTheCountdownIsStillAWin) {
    BossBoat* boat = RunOutTheCountdown();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(ui->loseOpen());
    boat->health = 0;
    rig.Frames(2);
    EXPECT_TRUE(ui->rewardOpen());
    EXPECT_FALSE(ui->loseOpen());
    EXPECT_FALSE(rig.Shown("BossLoseWindow"));
    ui->CloseLoseWindow();
    EXPECT_EQ(boat->currentState, BossState::Win);
    EXPECT_EQ(rig.store.GetInt("Boss_0"), 1);
}

TEST_F(BossFightTest, TheSecondChanceFillsTheWaitUntilTheSwimOut) {
    BossBoat* boat = RunOutTheCountdown();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(rig.Tap("BossSecondChanceButton"));
    EXPECT_FLOAT_EQ(manager->timer, 1000);
    // The timer is set, not added to, and a repeated call leaves it at 1000 instead of 2000.
    ui->GiveRewardSecondChance();  // a second tap does nothing more
    EXPECT_FLOAT_EQ(manager->timer, 1000);
    rig.Seconds(4);
    EXPECT_LT(manager->timer, 4) << "the swim-out started the wait over";
}

TEST_F(BossFightTest, SlippingPastTheApproachingBoatEndsTheSummon) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    glm::vec3 p = boat->transform().position();
    p.x += 50;  // beside it, out of its reach
    // 41 units past the boat counts as having slipped by; the summons ends without a fight and the
    // same boss stays on offer with its wait started over.
    p.z += 41;
    player->pointer->transform.SetPosition(p);
    rig.Frames(2);
    EXPECT_FALSE(spawner->currentBoss);
    EXPECT_FALSE(manager->bFight);
    EXPECT_FALSE(manager->arrowObj->gameObject->activeSelf());
    EXPECT_LT(manager->timer, 0.05f);
    EXPECT_EQ(spawner->IndexOf(manager->currentBoss), 0);
}

TEST_F(BossFightTest, ABoatGoneUnderTheFightEndsItCleanly) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    Reach(boat);
    ASSERT_EQ(player->currentState, SharkState::BossFight);
    // The boat disappears without a win or a loss, so the others must notice it is gone and undo
    // the fight themselves: state, arrow, HUD and summons. The boat pointer must not be used after
    // this.
    rig.scene().Destroy(boat->gameObject);
    rig.Frames(3);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FALSE(manager->bFight);
    EXPECT_FALSE(manager->arrowObj->gameObject->activeSelf());
    EXPECT_TRUE(HudShown());
}

TEST_F(BossFightTest, BeatenBossesStayBeatenAcrossARestart) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    // Marks the boss beaten directly, without a fight, because the test is about the save. The
    // restart then has to skip index 0 in the spawner, the manager and the core.
    spawner->SetBossFinished();
    Start(true);
    rig.Frames(1);
    EXPECT_EQ(spawner->IndexOf(spawner->GetNextBoss()), 1);
    EXPECT_EQ(spawner->IndexOf(manager->currentBoss), 1);
    EXPECT_EQ(core->currentBossID, 1);
}

TEST_F(BossFightTest, OddRecordsBehaveSensiblyWithOneWarning) {
    LogCapture log;
    rig.Frames(1);
    // A wait of 0 would divide by zero in the fill. The bar must read full, with the button ready,
    // and three frames must log a single warning.
    manager->currentBoss->timeToSpawn = 0;
    rig.Frames(3);
    EXPECT_FLOAT_EQ(manager->fillBar->fillAmount, 1);
    EXPECT_TRUE(rig.Shown("BossFightButton"));
    int warnings = 0;
    for (const std::string& l : log.lines) warnings += l.find("wait of 0") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    // No strike points means no damage, and zero delays would mean endless strikes and another
    // division by zero. The fight must carry on with the delay held at 0.1 or more and a full
    // speed bar.
    boat->hitPoints.clear();
    boat->punchDuration = 0;
    boat->maxHitDelay = 0;
    const int health = boat->health;
    Reach(boat);
    rig.Seconds(2);
    EXPECT_EQ(boat->health, health) << "no strike without strike points";
    EXPECT_GE(boat->hitRate, 0.1f) << "a zero delay is floored";
    EXPECT_FLOAT_EQ(ui->attackSpeedBar->fillAmount, 1);
    warnings = 0;
    for (const std::string& l : log.lines) warnings += l.find("no strike points") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// 200000000 x 20 is 4e9, which does not fit in an int of about 2.1e9 at most, so it is held at
// INT_MAX instead of wrapping to a wrong amount.
TEST(BossReward, IsWorkedOutInSixtyFourBitsAndHeldAtTheCap) {
    struct Case { int cheapest, times, reward; };
    for (const Case& c : {Case{50, 20, 1000}, Case{50, 60, 3000}, Case{200000000, 20, INT_MAX}, Case{0, 60, 0}})
        EXPECT_EQ(BossFightUI::Reward(c.cheapest, c.times), c.reward) << c.cheapest << " x " << c.times;
}
}  // namespace

namespace {
// The hint needs three things at once: a reward window has been closed, strength has not been
// upgraded since, and the wallet covers the upgrade.
TEST_F(BossFightTest, AfterTheFirstWindowTheStrengthHintShowsWhileAffordableUntilTheFirstStrengthUpgrade) {
    BossBoat* boat = Summon();
    ASSERT_NE(boat, nullptr);
    boat->SetHealth(0);
    Reach(boat);
    rig.Frames(2);
    // Emptying the wallet leaves the coins from the window as the money the hint can first react
    // to.
    core->AddMoney(-core->moneyAmount());
    rig.Frames(1);
    EXPECT_FALSE(rig.Shown("StrengthHint")) << "not before the window closes";
    ASSERT_TRUE(rig.Tap("BossCloseRewardButton"));
    rig.Frames(2);
    // Compared with the wallet and not with a fixed answer, because some reward coins may already
    // have landed in these two frames.
    EXPECT_EQ(rig.Shown("StrengthHint"), core->strengthAttribute->bEnoughMoneyToUpgrade());
    core->AddMoney(1000000);
    rig.Frames(2);
    EXPECT_TRUE(rig.Shown("StrengthHint"));
    ASSERT_TRUE(rig.Tap("StrengthUpgradeButton"));
    rig.Frames(2);
    EXPECT_FALSE(rig.Shown("StrengthHint"));
    // The upgrade is remembered in the save as well as hiding the hint.
    EXPECT_EQ(rig.store.GetInt("BFUT"), 1);
}
}  // namespace
