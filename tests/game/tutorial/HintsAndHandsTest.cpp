/*
 * Checks when the upgrade hints may appear and how the animated tutorial hands move. The hint
 * tests run on the game scene and change level, score, money or shark state, then run frames so
 * that the hints can react. The hand tests use a small scene of their own with one swiping hand
 * and one tapping finger, both hidden at first; showing one starts its animation and hiding it
 * must put back its place, size and picture.
 */
#include <cmath>

#include "engine/ui/UiBuild.h"
#include "game/tutorial/ClickFingerAnim.h"
#include "game/tutorial/HandArt.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialFixture.h"

namespace {
// The hints on the game scene of a player past the tutorial.
class HintsTest : public TutorialTest {
protected:
    RuntimeTutorial* hints = nullptr;
    void SetUp() override {
        Start();
        hints = rig.scene().FindComponent<RuntimeTutorial>();
        ASSERT_NE(hints, nullptr);
    }
    bool LevelHint() { return rig.Shown("LevelUpHint"); }
    bool SizeHint() { return rig.Shown("SizeUpgradeHint"); }
    void Afford() {
        // Sets the money to exactly the current price. The price changes with the size level, so
        // this has to be called again after an upgrade.
        core->SetMoneyAmount(core->sizeAttribute->CalculatePriceToUpgrade());
        rig.Frames(1);
    }
};
}  // namespace

TEST_F(HintsTest, TheLevelUpHintShowsWhileALevelUpIsReadyBelowLevelTen) {
    struct Case {
        int level;
        bool ready, shown;
    };
    for (const Case c : {Case{0, true, true}, Case{9, true, true}, Case{9, false, false}, Case{10, true, false}, Case{25, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.ready ? " ready" : " not ready"));
        // The level goes first because the score is measured against that level's threshold.
        // Reaching the threshold exactly counts as ready, and a score of 0 does not.
        level->SetLevel(c.level);
        level->SetScoreProperty(c.ready ? level->Threshold(c.level) : 0);
        rig.Frames(2);
        EXPECT_EQ(LevelHint(), c.shown);
    }
}

TEST_F(HintsTest, TheSizeHintWaitsThirtySecondsAfterTheStartAndAfterEachUpgrade) {
    Afford();
    // 29.5 s and then one more second bracket the 30 s wait. The money is topped up again before
    // the check, so the clock alone keeps the hint away.
    rig.Seconds(29.5);
    Afford();
    EXPECT_FALSE(SizeHint()) << "not in the first 30 s of the game";
    rig.Seconds(1);
    EXPECT_TRUE(SizeHint());
    core->SetMoneyAmount(0);
    rig.Frames(1);
    EXPECT_FALSE(SizeHint()) << "only while it can be bought";

    Afford();
    // The tap buys the upgrade, which spends the money and starts a new wait; the Afford after it
    // rules out a lack of money as the reason for the missing hint.
    ASSERT_TRUE(rig.Tap("SizeUpgradeButton"));
    Afford();
    EXPECT_FALSE(SizeHint());
    rig.Seconds(29.5);
    Afford();
    EXPECT_FALSE(SizeHint()) << "an upgrade quiets it for 30 s though the next is affordable";
    rig.Seconds(1);
    EXPECT_TRUE(SizeHint());
}

TEST_F(HintsTest, TheSizeHintStaysAwayFromSizeThirtyAndOutsideTheDefaultState) {
    // Past the opening wait, so what hides the hint below is the state or the size level.
    rig.Seconds(31);
    Afford();
    ASSERT_TRUE(SizeHint());
    for (SharkState state : {SharkState::Sharknado, SharkState::MiniBossFight}) {
        player->currentState = state;
        rig.Frames(1);
        EXPECT_FALSE(SizeHint()) << static_cast<int>(state);
    }
    player->currentState = SharkState::Default;
    // 30 is the first level without the hint. Afford then pays for the price at that level, so the
    // hint is not missing for want of money.
    core->sizeAttribute->currentLvl = 30;
    Afford();
    EXPECT_FALSE(SizeHint());
}

TEST_F(TutorialTest, HintsWaitWhileTheFirstRunTutorialLeads) {
    // Time, money and score would satisfy both hints here, so their absence comes from the running
    // tutorial. This test uses the base fixture, without the Start call that HintsTest makes.
    rig.Seconds(31);
    core->SetMoneyAmount(core->sizeAttribute->CalculatePriceToUpgrade());
    level->SetScoreProperty(level->Threshold(level->currentLVL));
    rig.Frames(2);
    EXPECT_FALSE(rig.Shown("SizeUpgradeHint"));
    EXPECT_FALSE(rig.Shown("LevelUpHint"));
}

namespace {
// One hand and one tap finger on a canvas of their own.
class HandTest : public ::testing::Test {
protected:
    GameTestRig rig;
    TutorialHand* hand = nullptr;
    ClickFingerAnim* finger = nullptr;
    // Away from the origin on purpose: a hand put back to {0, 0} instead of its own place would be
    // noticed.
    static constexpr glm::vec2 kRest{40, 300};

    void SetUp() override {
        rig.engine.RegisterScene(6, "hands", [](Scene& s) {
            Canvas* canvas = UiBuild::MakeCanvas(s, "Canvas");
            Image* image = UiBuild::Panel(canvas->gameObject, "Hand", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1}, kRest, {150, 150});
            auto* h = image->gameObject->AddComponent<TutorialHand>();
            // The pose holds the image, the pressed and the released picture, then the size at
            // rest, 150, and the size when pressed, 120.
            h->pose = HandPose{image, HandArt::Holding(), HandArt::Released(), {150, 150}, {120, 120}};
            // Hidden before the first frame, so a test can set the stage before the hand begins to
            // move.
            image->gameObject->SetActive(false);
            Image* tap = UiBuild::Panel(canvas->gameObject, "Finger", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1}, {0, 0}, {150, 150});
            auto* f = tap->gameObject->AddComponent<ClickFingerAnim>();
            f->pose = HandPose{tap, HandArt::Holding(), HandArt::Released(), {150, 150}, {120, 120}};
            tap->gameObject->SetActive(false);
        });
        rig.engine.LoadScene(6);
        rig.Frames(1);
        hand = rig.scene().FindComponent<TutorialHand>();
        finger = rig.scene().FindComponent<ClickFingerAnim>();
        ASSERT_TRUE(hand && finger);
    }
    void Show(bool shown) { hand->gameObject->SetActive(shown); }
    glm::vec2 At() const { return hand->pose.rect()->anchoredPosition; }
    glm::vec2 Size() const { return hand->pose.rect()->sizeDelta; }
};
}  // namespace

TEST_F(HandTest, TheSteeringCycleReportsOnlyAfterAWholeCycleAndRestartsWhenShownAgain) {
    int completed = 0;
    Subscription s = hand->OnTutorialCompleted.Subscribe([&] { completed++; });
    hand->stage = 0;
    Show(true);
    rig.Seconds(3);
    // Hiding and showing again must reset the clock. Without that, 9.5 s would have passed by the
    // first check and a report would already have come.
    Show(false);
    Show(true);
    rig.Seconds(6.5);
    EXPECT_EQ(completed, 0) << "the cycle started again when the hand was shown again";
    // The first report falls between 6.5 and 6.7 s after the restart, and the second one cycle
    // later, by 13.3 s.
    rig.Seconds(0.2);
    EXPECT_EQ(completed, 1);
    rig.Seconds(6.6);
    EXPECT_EQ(completed, 2) << "one report a cycle";
}

TEST_F(HandTest, AHandHiddenMidSwipeIsBackAtItsRestPlaceAndSize) {
    struct Case {
        int stage;
        double hideAfter;
    };
    // Mid move of the steering swipe, mid press of the jump swipe, mid bounce.
    for (const Case c : {Case{0, 2.1}, Case{2, 1.1}, Case{1, 0.3}, Case{4, 0.7}}) {
        SCOPED_TRACE(c.stage);
        hand->stage = c.stage;
        Show(true);
        rig.Seconds(c.hideAfter);
        // Guards the test itself: a hand caught at rest would pass the checks below without a
        // reset. Place or size is enough, as a press may change the size alone.
        ASSERT_TRUE(At() != kRest || Size() != glm::vec2(150, 150)) << "the hand was moving";
        Show(false);
        // A second of hidden time shows that no leftover animation goes on moving the hand.
        rig.Seconds(1);
        EXPECT_EQ(At(), kRest);
        EXPECT_EQ(Size(), glm::vec2(150, 150));
        EXPECT_EQ(hand->pose.hand->texture, HandArt::Released());
        EXPECT_FLOAT_EQ(hand->pose.hand->color.a, 1);
    }
}

TEST_F(HandTest, BouncesSwingOnceASecondTowardTheirSideAndOtherStagesStandStill) {
    struct Case {
        int stage;
        glm::vec2 reach;  // layout y runs down
    };
    for (const Case c : {Case{1, {0, 50}}, Case{3, {50, 0}}, Case{4, {0, -50}}, Case{5, {0, 0}}, Case{9, {0, 0}}}) {
        SCOPED_TRACE(c.stage);
        hand->stage = c.stage;
        Show(true);
        float furthest = 0;
        for (int i = 0; i < 120; i++) {
            rig.Frames(1);
            const glm::vec2 off = At() - kRest;
            // The cross product of offset and reach is 0 while the hand is on its line: for a
            // reach of {0, 50} it comes to 50 x off.x. For a reach of {0, 0} it is 0 wherever the
            // hand is, so standing still is proved by the furthest distance below.
            EXPECT_NEAR(off.x * c.reach.y - off.y * c.reach.x, 0, 1e-3) << "along its own line";
            furthest = std::fmax(furthest, std::hypot(off.x, off.y));
        }
        EXPECT_NEAR(furthest, std::hypot(c.reach.x, c.reach.y), 1.0f);
        Show(false);
    }
}

TEST_F(HandTest, TheTapFingerPressesAndReleasesOverAndOver) {
    finger->gameObject->SetActive(true);
    RectTransform* r = finger->pose.rect();
    // Starts well above the 150 of the resting finger, so the first frame already replaces it; a
    // full press brings it down to about 120.
    float smallest = 1000;
    bool pressedSeen = false;
    for (int i = 0; i < 120; i++) {
        rig.Frames(1);
        smallest = std::fmin(smallest, r->sizeDelta.x);
        pressedSeen = pressedSeen || finger->pose.hand->texture == HandArt::Holding();
    }
    EXPECT_NEAR(smallest, 120, 1);
    EXPECT_TRUE(pressedSeen);
    EXPECT_GE(finger->taps, 2);
    // Hiding may fall in the middle of a tap, and the finger must still return to its resting size
    // and released picture.
    finger->gameObject->SetActive(false);
    EXPECT_EQ(r->sizeDelta, glm::vec2(150, 150));
    EXPECT_EQ(finger->pose.hand->texture, HandArt::Released());
}
