// Pirate chests: eaten into slots, locked for a while, paid once through the chest window.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/SphereCollider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusTestRig.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/GameAdsManager.h"
#include "game/bonus/PirateChestBonusWindow.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/VIPChestTimer.h"
#include "game/core/GameCore.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/ui/ChestEarnPopup.h"

namespace {
// Runs chests from being eaten to being paid, and through restarts over the same store. Slots are
// addressed in two ways that must not be mixed up: by position in the row, and by the chest id
// that also names the stored keys.
class PirateChestTest : public ::testing::Test {
protected:
    GameTestRig rig;
    void SetUp() override { Enter(); }
    // The game scene with no chest or flyer placed ahead: only those the test adds.
    void Enter() {
        rig.StartGame(kGameScene);
        rig.Frames(2);
        ClearTheSea(rig);
    }
    // The store outlives the restart, so slots found afterwards were loaded from it. Slot pointers
    // taken earlier belong to the old scene and must be fetched again.
    void Restart() {
        rig.Restart(kGameScene);
        rig.Frames(2);
        ClearTheSea(rig);
    }
    // Looked up anew on each call, because a restart replaces the scene and a kept pointer would
    // go stale.
    PirateChestBonusWindow* Window() { return rig.scene().FindComponent<PirateChestBonusWindow>(); }
    PirateChestSpawnManager* Placer() { return rig.scene().FindComponent<PirateChestSpawnManager>(); }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (auto& h : Window()->boxList) ids.push_back(h->currentChestID);
        return ids;
    }
    VIPChestTimer* Slot(size_t i) { return Window()->boxList.at(i).Get(); }
    // Taps the slot and lets the window come up.
    void Open(size_t i) {
        // Calls OpenChest with the id found at position i. The two can differ: once chest 2 is
        // paid, position 2 holds chest 3.
        Window()->OpenChest(Slot(i)->currentChestID);
        rig.Seconds(0.2);
    }
    // Away from the game for a while: the app loses focus, the clock moves on, focus comes back.
    void Away(double seconds) {
        rig.engine.SetFocus(false);
        // The clock jumps without any frames in between, so the absence can be noticed only by
        // comparing moments; the frame at the end lets the slots act on it.
        rig.clock.AdvanceSeconds(seconds);
        rig.engine.SetFocus(true);
        rig.Frames(1);
    }
    // Coins in the wallet once every flying coin has landed.
    int SettledMoney() {
        rig.Seconds(3);
        return GameCore::instance->moneyAmount();
    }
};

// Follows one chest from the contact to an open slot: eaten once, in the row only when its icon
// lands, then locked for 240 s that also run while the app is in the background.
TEST_F(PirateChestTest, EatenChestFliesIntoALockedSlotThatOpensAfterItsWait) {
    SharkMouth* mouth = PlayerController::instance->sharkMouth;
    int eatenEvents = 0;
    Subscription s = mouth->OnSharkEatedPirateChest.Subscribe([&] { eatenEvents++; });
    GameObject* chest = Placer()->pirateChest(mouth->transform().position() + glm::vec3(0, 0, 20));
    rig.Frames(1);
    auto* volume = chest->GetComponent<SphereCollider>();
    mouth->OnTriggerEnter(*volume);
    mouth->OnTriggerEnter(*volume);  // a second contact in the same frame eats nothing more
    EXPECT_EQ(eatenEvents, 1);
    EXPECT_TRUE(Window()->boxList.empty()) << "the slot comes when the icon lands";
    rig.Seconds(3);
    ASSERT_EQ(Ids(), std::vector<int>{0});
    VIPChestTimer* slot = Slot(0);
    EXPECT_TRUE(slot->bReloading);
    const float left = slot->timer;
    EXPECT_LT(left, 240);
    // At most the 3 s just run can have come off the 240, which leaves 237; the limit of 236
    // allows one more second.
    EXPECT_GT(left, 236) << "the lock began when the icon landed";
    const int low = GameCore::instance->GetLowUpgrageAttributePrice();
    // The multiplier is drawn at random, so each of the three possible results is accepted, but
    // nothing between them.
    EXPECT_TRUE(slot->rewardAmount == low * 6 || slot->rewardAmount == low * 7 || slot->rewardAmount == low * 8)
        << slot->rewardAmount << " is not 6, 7 or 8 times " << low;
    EXPECT_EQ(rig.store.GetInt("VipChestRewardAmount0"), slot->rewardAmount) << "stored when drawn";
    EXPECT_EQ(rig.store.GetInt("VIPChestAmount"), 1);

    Away(100);
    EXPECT_TRUE(slot->bReloading);
    EXPECT_NEAR(slot->timer, left - 100, 0.1);
    // 300 s away in all, more than the 240 s lock.
    Away(200);
    EXPECT_FALSE(slot->bReloading) << "the lock ran out while away";
    EXPECT_TRUE(slot->ReadyToOpenIcon->activeSelf());
}

// A new chest takes the largest id in the row plus one. With 0, 1 and 3 left it becomes 4, and the
// gap at 2 is not filled; only an empty row starts again at 0.
TEST_F(PirateChestTest, SlotIdsFollowTheLargestAndTheRowHoldsAtMostItsMaximum) {
    PirateChestBonusWindow* w = Window();
    // Lowered so that the fifth of five chests is the one that does not fit.
    w->maxChests = 4;
    for (int i = 0; i < 5; i++) w->AddChestBox();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3})) << "the fifth chest finds the row full";
    Slot(2)->timer = 0.01f;  // ready next frame
    rig.Frames(1);
    Open(2);
    w->CollectFree();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 3}));
    w->AddChestBox();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 3, 4}));
    // The remaining chests are paid through the reward, which works without waiting for their
    // locks. The loop ends only because each payment removes the first slot.
    while (!w->boxList.empty()) {
        Open(0);
        GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::PirateChestBonus);
    }
    w->AddChestBox();
    EXPECT_EQ(Ids(), std::vector<int>{0}) << "ids start again once every slot paid";
    EXPECT_EQ(rig.store.GetInt("VIPChestAmount"), 1);
    EXPECT_FALSE(rig.store.HasKey("VIPChestListID1")) << "no stale entry past the row";
}

// Pays a locked chest through the reward and a ready one for free, and repeats each claim by every
// other route at hand. The wallet is compared only after the flying coins have landed.
TEST_F(PirateChestTest, EachChestPaysItsShownRewardOnceWhateverTheTaps) {
    PirateChestBonusWindow* w = Window();
    w->AddChestBox();
    VIPChestTimer* slot = Slot(0);
    // Copied now, because the slot leaves the row once the chest is paid.
    const int reward = slot->rewardAmount;
    const int before = SettledMoney();
    Open(0);
    EXPECT_TRUE(rig.Shown("ChestOpenNowButton")) << "a locked chest offers to open now";
    EXPECT_FALSE(rig.Shown("ChestCollectButton"));
    EXPECT_TRUE(rig.Shown("ChestTimerText"));
    EXPECT_EQ(w->rewardSumText->text, "+" + std::to_string(reward));
    w->CollectFree();  // not open to a locked chest
    EXPECT_EQ(w->boxList.size(), 1u);
    ASSERT_TRUE(rig.Tap("ChestOpenNowButton"));
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::PirateChestBonus);  // a second grant
    w->CollectFree();
    EXPECT_TRUE(w->boxList.empty());
    EXPECT_FALSE(rig.Shown("ChestWindow"));
    EXPECT_EQ(SettledMoney(), before + reward) << "the locked chest paid once, all of it";
    // The row is empty, so the next chest gets id 0 again; keys left from this one would pass its
    // wait or reward on to the new chest.
    for (const char* key : {"VipChestTimer0", "VipChestLastEnter0", "VipChestRewardAmount0"})
        EXPECT_FALSE(rig.store.HasKey(key)) << key;

    // A ready chest: free, once; closing first and collecting after pays nothing more.
    w->AddChestBox();
    Slot(0)->timer = 0.01f;
    rig.Frames(1);
    const int second = Slot(0)->rewardAmount;
    Open(0);
    EXPECT_TRUE(rig.Shown("ChestCollectButton"));
    EXPECT_FALSE(rig.Shown("ChestOpenNowButton"));
    ASSERT_TRUE(rig.Tap("ChestCollectButton"));
    // The second tap has to fail, since the first one closed the window and took the button with
    // it.
    EXPECT_FALSE(rig.Tap("ChestCollectButton"));
    w->CloseWindow();
    w->CollectFree();
    EXPECT_EQ(SettledMoney(), before + reward + second);
}

// The lock ends while the window is open: Open uses up 0.2 of the 0.5 s, and the next half second
// passes the end.
TEST_F(PirateChestTest, OpenWindowSwitchesToTheFreeClaimWhenTheLockEnds) {
    Window()->AddChestBox();
    Slot(0)->timer = 0.5f;
    Open(0);
    EXPECT_TRUE(rig.Shown("ChestOpenNowButton"));
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Shown("ChestCollectButton"));
    EXPECT_FALSE(rig.Shown("ChestOpenNowButton"));
    EXPECT_FALSE(rig.Shown("ChestTimerText"));
}

TEST_F(PirateChestTest, TutorialChestIsReadyAtOnceAndKeepsItsRewardOverARestart) {
    Placer()->bTutorial = true;
    Window()->AddChestBox();
    EXPECT_FALSE(Slot(0)->bReloading);
    const int reward = Slot(0)->rewardAmount;
    // Without this a reward lost in the restart could still match, as 0 equals 0.
    ASSERT_GT(reward, 0);
    // Focus is never lost here, so the reward can survive only if it was stored when the slot was
    // made.
    Restart();
    ASSERT_EQ(Window()->boxList.size(), 1u);
    EXPECT_FALSE(Slot(0)->bReloading);
    EXPECT_EQ(Slot(0)->rewardAmount, reward) << "a slot ready before any focus loss is still worth its coins";
}

// Each case adds a chest with a 240 s wait, moves the clock while the game is closed and loads
// again. 100 s away leaves 140, 300 s finishes the wait, and a clock moved back must not push it
// above 240.
TEST_F(PirateChestTest, RestartInTheMiddleOfAWait) {
    struct Case {
        const char* what;
        double clockMove;  // seconds the clock moves while the game is closed
        bool ready;
        double left;
    };
    const Case cases[] = {
        {"100 s away: the wait goes on", 100, false, 140},
        {"300 s away: ready", 300, true, 0},
        {"the clock set back never lengthens the wait", -3600, false, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the chest of the case before, which would otherwise be loaded into the row and
        // make it two.
        rig.store.DeleteAll();
        TutorialManager::MarkFinished(rig.store);  // a tutorial chest would be ready at once
        Restart();
        Window()->AddChestBox();
        const int reward = Slot(0)->rewardAmount;
        rig.clock.AdvanceSeconds(c.clockMove);
        Restart();  // closed without losing focus: what was stored at the add is what counts
        ASSERT_EQ(Window()->boxList.size(), 1u);
        EXPECT_EQ(Slot(0)->bReloading, !c.ready);
        // Half a second of tolerance covers the frames that the restart itself runs.
        EXPECT_NEAR(Slot(0)->timer, c.left, 0.5);
        EXPECT_EQ(Slot(0)->rewardAmount, reward);
    }
}

// Damages two things in a save of three good chests: the count, now larger than the row can hold,
// and the stored moment of chest 1. Loading has to keep the three chests, warn about each fault
// and write a correct count back.
TEST_F(PirateChestTest, DamagedSaveLoadsWhatMakesSense) {
    for (int i = 0; i < 3; i++) Window()->AddChestBox();
    rig.store.SetInt("VIPChestAmount", 40);
    rig.store.SetString("VipChestLastEnter1", "not a moment");
    // Set up before the restart, as the warnings come while the save is being loaded.
    preytest::LogLines log;
    Restart();
    // Clamped to the row; the entries past the three written read as chest 0 again and are not made twice.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Count("the save lists 40"), 1);
    // The count is first cut to the row's maximum. Of those entries three are real, and each one
    // beyond them reads as id 0, so it is reported and skipped.
    EXPECT_EQ(log.Count("lists chest 0 twice"), Window()->maxChests - 3);
    EXPECT_EQ(log.Count("not a tick count"), 1);
    EXPECT_NEAR(Slot(1)->timer, 240, 0.5) << "an unreadable moment counts as now";
    EXPECT_EQ(rig.store.GetInt("VIPChestAmount"), 3);
    Window()->OpenChest(99);
    rig.Seconds(0.2);
    EXPECT_FALSE(rig.Shown("ChestWindow")) << "no slot 99: nothing opens";
    EXPECT_EQ(Window()->currentVipChestTimer.Get(), nullptr);
}

// Distances are given as travel time at the pointer's speed: 60 to 120 s ahead for a normal chest,
// 15 s for a tutorial one.
TEST_F(PirateChestTest, PlacerPutsChestsAheadOnTheLaneAndStraightAheadInTutorial) {
    PlayerController* player = PlayerController::instance;
    PirateChestSpawnManager* placer = Placer();
    const float speed = player->GetPointerSpeed();
    const glm::vec3 p = player->pointer->transform.position();
    placer->bShouldSpawn = true;
    placer->SpawnChest();
    EXPECT_EQ(placer->lastPos.x, 0);
    // The distance is random within its range, so only the two ends are checked, with 0.01 for
    // float rounding.
    EXPECT_GE(placer->lastPos.z - p.z, speed * 60 - 0.01f);
    EXPECT_LE(placer->lastPos.z - p.z, speed * 120 + 0.01f);
    EXPECT_FLOAT_EQ(placer->lastPos.y, placer->spawnHeight);
    placer->bTutorial = true;
    // Only x changes, so p.z still serves as the starting point for the distance below.
    player->pointer->transform.SetPosition({1.5f, p.y, p.z});
    placer->SpawnChest();
    EXPECT_FLOAT_EQ(placer->lastPos.x, 1.5f);
    // Counted from the pointer again, so the tutorial chest lies nearer than the one placed before
    // it.
    EXPECT_NEAR(placer->lastPos.z - p.z, speed * 15, 0.01f);
    ASSERT_TRUE(placer->currentChest);
    // currentChest names a single chest, while floating keeps both, and both have to go when
    // placing stops.
    EXPECT_EQ(placer->floating.size(), 2u);
    placer->SetPlacing(false);
    // The handle is read after a frame, once the removal has gone through.
    rig.Frames(1);
    EXPECT_FALSE(placer->currentChest) << "switched off, the chests still afloat go";
}
}  // namespace

namespace {
// Checks that a shift of the world moves the chest afloat and the placer's own mark by the same
// amount, and that chests are judged to be left behind by their shifted position.
TEST_F(PirateChestTest, PlacedChestsMoveBackWithTheRecentringAndGoOnceLeftBehind) {
    PirateChestSpawnManager* placer = Placer();
    GlobalZController* recentring = rig.scene().FindComponent<GlobalZController>();
    ASSERT_NE(recentring, nullptr);
    PlayerController* player = PlayerController::instance;
    placer->SpawnChest();
    GameObject* ahead = placer->currentChest.Get();
    // Both values are taken before the shift, since the checks at the end compare against them.
    const float chestZ = ahead->transform.position().z, markZ = placer->lastPos.z;
    const glm::vec3 p = player->pointer->transform.position();
    // As the recentring does: the steering point and the shark move back, then the count goes up.
    const float range = recentring->rangeZ;
    player->pointer->transform.SetPosition(p - glm::vec3(0, 0, range));
    player->shark->transform.SetPosition(player->shark->transform.position() - glm::vec3(0, 0, range));
    recentring->shifts++;
    // The pointer has already moved back by range but this chest has not, so it still lies range -
    // kBehind - 5 from the pointer. Once shifted as well it is 5 past the limit, at -kBehind - 5,
    // and must be removed.
    GameObject* behind = placer->pirateChest({0, 0, p.z - PlacedAhead::kBehind - 5});  // behind once moved back
    // Added to the list by hand, so that the placer shifts and removes it like a chest of its own.
    placer->floating.push_back(Handle<GameObject>(behind));
    rig.Frames(2);
    ASSERT_TRUE(placer->currentChest);
    EXPECT_FLOAT_EQ(ahead->transform.position().z, chestZ - range);
    // If the mark stayed where it was, it would be range too far ahead after each recentring.
    EXPECT_FLOAT_EQ(placer->lastPos.z, markZ - range);
    EXPECT_EQ(placer->floating.size(), 1u) << "the chest left behind is gone";
}
}  // namespace
