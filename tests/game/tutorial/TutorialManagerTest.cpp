/*
 * Plays the tutorial through the real game scene and checks after each action which step is in
 * force, which hand is shown, what the other systems are told and what is saved. Actions are
 * raised as events or taps, while anything timed is reached by advancing the rig's clock. PlayTo
 * carries a test to the step it cares about. Several tests replay on a fresh save by shutting
 * down, calling FirstLaunch and then Start(true), which also fetches the fixture's pointers again
 * for the new scene.
 */
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/core/DefaultParameters.h"
#include "game/tutorial/TutorialFixture.h"

using S = TutorialState;

// One unbroken play, so each wait counts from where the last one left the clock. A failed ASSERT
// inside LevelUp or PlayTo returns from that helper only; this test would go on, and its later
// checks would fail as a consequence.
TEST_F(TutorialTest, LeadsFromSteeringToTheShopEachStepEndingOnItsOwnAction) {
    ASSERT_TRUE(Running());
    EXPECT_EQ(rig.store.GetInt("bFirstTut"), 1) << "stored as begun from the first frame";
    EXPECT_TRUE(core->sharkShopUI->bTutorial);
    EXPECT_TRUE(core->bossFightManager->bTutorial);
    EXPECT_FALSE(Flyers()->bShouldSpawn);
    EXPECT_FALSE(ChestPlacer()->bShouldSpawn);
    EXPECT_FALSE(rig.Shown("SharkShopButton"));

    // Movement: the steering hand comes after 3 s and the step ends with its first full cycle.
    rig.Seconds(2.9);
    // The waits add up to 2.9, 3.1, 9.5 and 9.8 s. They bracket the two moments that matter: the
    // hand's arrival at 3 s and the end of its 6.7 s cycle at 9.7 s. The last 3 s outlast the
    // transition that follows.
    EXPECT_EQ(Hand(), -1);
    rig.Seconds(0.2);
    EXPECT_EQ(Hand(), 0);
    rig.Seconds(6.4);
    EXPECT_EQ(Step(), S::Movement) << "the first cycle has not ended yet";
    rig.Seconds(0.3);
    EXPECT_EQ(Hand(), -1);
    rig.Seconds(3);
    EXPECT_EQ(Step(), S::Eatfood);
    EXPECT_EQ(Hand(), 1);

    // The fifth event ends the step inside its own call, so the new step can be checked without
    // running a frame.
    Eat(5);
    EXPECT_EQ(Step(), S::SizeUpgrade);
    // The balance is emptied first so that the missing hand can only be due to the price, not to
    // coins left from earlier steps.
    core->SetMoneyAmount(0);
    rig.Frames(1);
    EXPECT_EQ(Hand(), -1) << "the size hand waits for the coins";
    BuySize();
    EXPECT_EQ(Step(), S::Transition);
    EXPECT_EQ(Hand(), -1);
    // A transition takes three seconds; the extra 0.05 s keeps the check clear of the exact frame
    // on which it ends.
    rig.Seconds(3.05);
    EXPECT_EQ(Step(), S::LevelUp);
    EXPECT_EQ(Hand(), -1) << "no level-up is ready yet";
    EXPECT_TRUE(level->bTutorial);

    const int levelBefore = level->currentLVL;
    // The bar is filled here, ahead of LevelUp doing the same, to see the hand appear between the
    // bar filling and the tap on the button.
    level->SetScoreProperty(level->Threshold(level->currentLVL));
    rig.Frames(1);
    EXPECT_EQ(Hand(), 3);
    LevelUp();
    EXPECT_EQ(level->currentLVL, levelBefore + 1) << "the free button pays and levels up";
    EXPECT_FALSE(level->bTutorial);
    EXPECT_EQ(Step(), S::Transition);
    rig.Seconds(3.05);
    EXPECT_EQ(Step(), S::Jump);
    EXPECT_EQ(Hand(), 4);
    // This step asks for no action and ends by time alone, which is why PlayTo merely waits
    // through it.
    rig.Seconds(5);
    EXPECT_EQ(Step(), S::JumpShark);
    EXPECT_EQ(Hand(), 5);

    Jump(3);
    EXPECT_EQ(Step(), S::Transition);
    rig.Seconds(3.05);
    EXPECT_EQ(Step(), S::EatSeagull);
    EXPECT_EQ(Hand(), 6);
    EXPECT_TRUE(Flyers()->bShouldSpawn);
    EXPECT_TRUE(Flyers()->bTutorial) << "the gull comes straight ahead with its arrow";

    // The spawner's tutorial mode is dropped within the event itself, while the next step still
    // has to wait for the transition.
    mouth->OnSharkEatedSeagull.Invoke();
    EXPECT_FALSE(Flyers()->bTutorial);
    rig.Seconds(3.05);
    EXPECT_EQ(Step(), S::Sharknado);
    PlayTo(S::TutorialChest);  // five prey and one spin (their own test below)
    EXPECT_FALSE(ChestPlacer()->bShouldSpawn);
    // The chest step unfolds in two stages: within 2 s of this point the placer may spawn in
    // tutorial mode, still without a hand, and the hand has come by 6 s.
    rig.Seconds(2);
    EXPECT_TRUE(ChestPlacer()->bShouldSpawn);
    EXPECT_TRUE(ChestPlacer()->bTutorial);
    EXPECT_EQ(Hand(), -1);
    rig.Seconds(4);
    EXPECT_EQ(Hand(), 9);

    Chests()->AddChestBox();
    EXPECT_EQ(Step(), S::UnlockChest);
    rig.Seconds(0.15);
    EXPECT_EQ(Hand(), 10);
    EXPECT_FALSE(rig.Shown("SharkShopButton"));
    // Opening the chest window frees the shop and the chest placer at once. The boss fight stays
    // held back until the shop has been opened, as the check further down shows.
    Chests()->OnWindowOpened.Invoke();
    EXPECT_EQ(Step(), S::UnlockShark);
    EXPECT_FALSE(core->sharkShopUI->bTutorial);
    EXPECT_FALSE(ChestPlacer()->bTutorial);
    rig.Frames(1);
    EXPECT_TRUE(rig.Shown("SharkShopButton"));
    EXPECT_EQ(Hand(), 11) << "the chest brought what the next shark needs";
    EXPECT_TRUE(core->bossFightManager->bTutorial);

    ASSERT_TRUE(rig.Tap("SharkShopButton"));
    // The state is asked for before the next frame because the fixture keeps the manager as a
    // plain pointer, and that frame removes the component. After it the manager has to be looked
    // up in the scene again.
    EXPECT_FALSE(Running());
    EXPECT_FALSE(core->bossFightManager->bTutorial);
    EXPECT_EQ(rig.store.GetInt("bTutorialCompleted"), 1);
    rig.Frames(1);
    EXPECT_EQ(rig.scene().FindComponent<TutorialManager>(), nullptr) << "removed from the scene";
    EXPECT_EQ(rig.scene().Find("TutorialCanvas"), nullptr);
}

// Raises the same events outside and inside their steps. Outside them the counters have to stay at
// zero; inside, each event must show in the help text at once, with no frame between.
TEST_F(TutorialTest, CountersCountOnlyInTheirOwnStep) {
    Eat(3);
    Jump(2);
    EXPECT_EQ(tutorial->foodEated, 0) << "prey eaten before the eating step do not count";
    PlayTo(S::Eatfood);
    for (int i = 1; i <= 5; i++) {
        Eat(1);
        EXPECT_EQ(TextOf("TutorialEatfoodHelpCounter"), std::to_string(i) + "/5");
    }
    EXPECT_EQ(Step(), S::SizeUpgrade);
    // Leaving the step resets the number but not the text, so the counter still reads 5/5 while
    // foodEated is 0.
    Eat(1);
    EXPECT_EQ(tutorial->foodEated, 0) << "a sixth prey counts nothing";
    EXPECT_EQ(TextOf("TutorialEatfoodHelpCounter"), "5/5");
    EXPECT_EQ(Step(), S::SizeUpgrade);

    PlayTo(S::JumpShark);
    EXPECT_EQ(TextOf("TutorialJumpSharkHelpCounter"), "0/3");
    for (int i = 1; i <= 3; i++) {
        Jump(1);
        EXPECT_EQ(TextOf("TutorialJumpSharkHelpCounter"), std::to_string(i) + "/3");
    }
    EXPECT_EQ(Step(), S::Transition);
    // The jump counter is tested in the transition, after its step has ended, where two more jumps
    // must leave it at zero.
    Jump(2);
    EXPECT_EQ(tutorial->sharkJumpCounter, 0);
}

// Measures both ways out of the gull step against the engine's clock: eaten at 10 s gives 10 + 3 =
// 13 s, and without a gull the next step is due at 37 s.
TEST_F(TutorialTest, TheGullStepMovesOnThreeSecondsAfterTheGullOrThirtySevenWithoutIt) {
    struct Case {
        const char* what;
        double eatAt;      // seconds into the step; < 0: never
        double nextAfter;  // seconds into the step when the next step is in force
    };
    const Case cases[] = {{"eaten after 10 s", 10, 13}, {"never eaten", -1, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Quitting saves, so the old run is shut down before FirstLaunch prepares the save for the
        // next case. In the other order its progress could end up in the new save.
        rig.engine.Shutdown();
        rig.FirstLaunch();
        Start(true);
        PlayTo(S::EatSeagull);
        // The start is noted so that the final wait can be worked out from the clock, whatever
        // time the branch below has used.
        const double began = rig.engine.time.time;
        if (c.eatAt >= 0) {
            rig.Seconds(c.eatAt);
            mouth->OnSharkEatedSeagull.Invoke();
        } else {
            // The checks sit 0.1 s either side of the 30 s limit, when the hand gives way to the
            // missed message. By 33.1 s the message is gone again, though the next step is still
            // some seconds off.
            rig.Seconds(29.9);
            EXPECT_EQ(Hand(), 6);
            EXPECT_FALSE(rig.Shown("TutorialGullMissed"));
            rig.Seconds(0.2);
            EXPECT_EQ(Hand(), -1);
            EXPECT_TRUE(rig.Shown("TutorialGullMissed"));
            EXPECT_FALSE(Flyers()->bTutorial);
            rig.Seconds(3);
            EXPECT_FALSE(rig.Shown("TutorialGullMissed"));
        }
        // Waits until 0.1 s before the change: 13 - 0.1 - 10 = 2.9 s after an eaten gull, 37 - 0.1
        // - 33.1 = 3.8 s after a missed one. The 0.2 s that follow then land 0.1 s past it.
        rig.Seconds(began + c.nextAfter - 0.1 - rig.engine.time.time);
        EXPECT_EQ(Step(), S::Transition) << "not yet";
        rig.Seconds(0.2);
        EXPECT_EQ(Step(), S::Sharknado);
    }
}

// Follows the meter through both sharknado steps. The fifth prey ends the counting step, but the
// click step ends with the spin and not with the tap, so the state is checked before the tap,
// during the spin and after it.
TEST_F(TutorialTest, TheSharknadoStepsCountFivePreyThenWaitForTheSharknadoToEnd) {
    SharknadoUI* meter = rig.scene().FindComponent<SharknadoUI>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(tutorial->sharknadoMeter, meter);
    PlayTo(S::EatSeagull);
    mouth->OnSharkEatedSeagull.Invoke();
    rig.Seconds(3.05);
    EXPECT_EQ(Step(), S::Sharknado);
    EXPECT_EQ(Hand(), 7);
    Eat(4);
    EXPECT_EQ(TextOf("TutorialSharknadoHelpCounter"), "4/5");
    Eat(1);
    EXPECT_EQ(Step(), S::SharknadoClick);
    EXPECT_EQ(Hand(), 8);
    rig.Frames(1);
    EXPECT_TRUE(meter->Full()) << "the tutorial's sharknado asks for its five prey only";
    ASSERT_TRUE(rig.Tap("SharknadoMeterButton"));
    rig.Frames(1);
    EXPECT_TRUE(meter->bSharknadoActive);
    EXPECT_EQ(Hand(), -1);
    EXPECT_EQ(Step(), S::SharknadoClick) << "the step lasts until the sharknado ends";
    // Long enough for the whole spin to run out. The meter must then be back on its normal
    // requirement, or later sharknados would stay as cheap as the tutorial's.
    rig.Seconds(21);
    EXPECT_FALSE(meter->bSharknadoActive);
    EXPECT_EQ(Step(), S::TutorialChest);
    EXPECT_FALSE(meter->bTutorial);
    EXPECT_GT(meter->foodRequire, 5) << "the next sharknado asks its full share";
    rig.Seconds(6.05);
    EXPECT_EQ(Hand(), 9);
    EXPECT_TRUE(ChestPlacer()->bShouldSpawn);
}

// A tutorial once begun is not resumed: the next start marks it completed and releases everything
// it held back, whichever step had been reached. This rests on the begun flag being stored from
// the first frame, since a killed game gets no chance to save on the way out.
TEST_F(TutorialTest, RunsOnceWhateverStepARestartOrCrashCameIn) {
    struct Case {
        const char* what;
        TutorialState reached;
        bool crash;
    };
    const Case cases[] = {
        {"quit in the first step", S::Movement, false},
        {"quit while jumping", S::JumpShark, false},
        {"killed before the shop", S::UnlockShark, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.engine.Shutdown();
        rig.FirstLaunch();
        Start(true);
        PlayTo(c.reached);
        if (c.crash) rig.engine.Abandon();
        else rig.engine.Shutdown();
        // FirstLaunch is left out here on purpose, so this start finds the save that the
        // interrupted run left behind.
        Start(true);
        EXPECT_FALSE(Running());
        EXPECT_EQ(rig.store.GetInt("bTutorialCompleted"), 1);
        EXPECT_FALSE(core->sharkShopUI->bTutorial);
        EXPECT_FALSE(core->bossFightManager->bTutorial);
        EXPECT_FALSE(level->bTutorial);
        EXPECT_TRUE(Flyers()->bShouldSpawn);
        EXPECT_FALSE(Flyers()->bTutorial);
        EXPECT_TRUE(ChestPlacer()->bShouldSpawn);
        EXPECT_FALSE(ChestPlacer()->bTutorial);
        EXPECT_GE(ChestPlacer()->placed, 1) << "chests are placed as usual";
        EXPECT_TRUE(rig.Shown("SharkShopButton"));
        EXPECT_EQ(rig.scene().Find("TutorialCanvas"), nullptr);
    }
}

TEST_F(TutorialTest, WithTheTutorialOptionOffTheFirstStartReleasesTheGame) {
    rig.engine.Shutdown();
    rig.FirstLaunch();
    // This option is shared by the whole process. It has to be off while Start builds the scene
    // and is put back straight after, before the checks, so that later tests still get their
    // tutorial.
    GameOptions::defaultproperties.Tutorial = false;
    Start(true);
    GameOptions::defaultproperties.Tutorial = true;
    EXPECT_FALSE(Running());
    EXPECT_EQ(rig.store.GetInt("bTutorialCompleted"), 1);
    EXPECT_TRUE(ChestPlacer()->bShouldSpawn);
    EXPECT_TRUE(Flyers()->bShouldSpawn);
    EXPECT_TRUE(rig.Shown("SharkShopButton"));
}

// Levels are raised to 6 but not lowered: 0 and 5 both become 6, while 9 stays 9. The level must
// reach the store with the opening itself, and a second opening must pay nothing.
TEST_F(TutorialTest, OpeningTheChestPaysFifteenHundredAndLiftsALowLevelStoredAtOnce) {
    struct Case {
        int levelBefore, levelAfter;
    };
    for (const Case c : {Case{0, 6}, Case{5, 6}, Case{9, 9}}) {
        SCOPED_TRACE(c.levelBefore);
        rig.engine.Shutdown();
        rig.FirstLaunch();
        Start(true);
        PlayTo(S::UnlockChest);
        // Set only after PlayTo, because playing the earlier steps levels the shark up and would
        // overwrite the case's starting level.
        level->SetLevel(c.levelBefore);
        const int money = core->moneyAmount();
        rig.Seconds(0.2);
        Chests()->OnWindowOpened.Invoke();
        EXPECT_EQ(core->moneyAmount(), money + 1500);
        EXPECT_EQ(level->currentLVL, c.levelAfter);
        EXPECT_EQ(rig.store.GetInt("LVL"), c.levelAfter) << "in the save before any level-up";
        Chests()->OnWindowOpened.Invoke();
        EXPECT_EQ(core->moneyAmount(), money + 1500) << "paid once";
    }
}

// Takes away the gems first and the level second, so each missing condition is seen with its own
// message. Opening the shop ends the tutorial only when both are met.
TEST_F(TutorialTest, OpeningTheShopBeforeANewSharkIsReadyDoesNotEndIt) {
    PlayTo(S::UnlockShark);
    core->SetDiamondAmount(0);
    rig.Frames(1);
    EXPECT_EQ(Hand(), -1);
    EXPECT_TRUE(rig.Shown("TutorialGemsToShark"));
    const SharkData* next = core->sharkShopUI->GetNextSharkData();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(TextOf("TutorialGemsToSharkCounter"), "0/" + std::to_string(next->price));
    ASSERT_TRUE(rig.Tap("SharkShopButton"));
    EXPECT_TRUE(Running());
    EXPECT_EQ(rig.store.GetInt("bTutorialCompleted"), 0);
    rig.Seconds(1);
    ASSERT_TRUE(rig.Tap("SharkShopCloseButton"));
    rig.Seconds(1);

    // Levels are stored from zero but shown and required from one, so level 0 reads as 1 in the
    // counter and lvlRequire - 1 is the lowest stored level that is enough.
    level->SetLevel(0);
    core->SetDiamondAmount(next->price);
    rig.Frames(1);
    EXPECT_TRUE(rig.Shown("TutorialLevelToShark")) << "gems enough, the level not yet";
    EXPECT_EQ(TextOf("TutorialLevelToSharkCounter"), "1/" + std::to_string(next->lvlRequire));
    level->SetLevel(next->lvlRequire - 1);
    rig.Frames(1);
    EXPECT_EQ(Hand(), 11);
    EXPECT_FALSE(rig.Shown("TutorialLevelToShark"));
    EXPECT_FALSE(rig.Shown("TutorialGemsToShark"));
    ASSERT_TRUE(rig.Tap("SharkShopButton"));
    EXPECT_FALSE(Running());
}

// Some of these events may have listeners of the game's own, so an empty list cannot be expected
// for each. Instead the state after the tutorial's end is compared with that of a start where it
// does not run, and a difference in one entry points to a leftover or a lost subscription.
TEST_F(TutorialTest, NoListenerOfTheTutorialOutlivesIt) {
    // What the other parts of the game listen to on their own, from a start past the tutorial.
    auto listened = [this] {
        // The lambda reads the fixture's members when it is called, so after the restart the same
        // code looks at the new scene's objects.
        Button* free = level->collectFreeRewardBonusButton;
        return std::vector<bool>{core->sharkShopUI->OnOpenedWindow.HasSubscribers(),
                                 Chests()->OnCollected.HasSubscribers(),
                                 Chests()->OnWindowOpened.HasSubscribers(),
                                 player->OnSharkJump.HasSubscribers(),
                                 mouth->OnSharkEatedSeagull.HasSubscribers(),
                                 mouth->OnSharkEatedFood.HasSubscribers(),
                                 level->OnLevelUp.HasSubscribers(),
                                 free->OnClick.HasSubscribers()};
    };
    EXPECT_TRUE(core->sharkShopUI->OnOpenedWindow.HasSubscribers()) << "the running tutorial listens to the shop";
    PlayTo(S::UnlockShark);
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("SharkShopButton"));
    ASSERT_FALSE(Running());
    EXPECT_FALSE(core->sharkShopUI->OnOpenedWindow.HasSubscribers()) << "unsubscribed as it ends";
    rig.Frames(1);
    const std::vector<bool> afterTheEnd = listened();

    rig.engine.Shutdown();
    Start(true);
    ASSERT_FALSE(Running());
    EXPECT_EQ(afterTheEnd, listened());
}
