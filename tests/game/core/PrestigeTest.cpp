/*
 * Checks the prestige window and what confirming it does to the saved game. Confirming stores the
 * raised multiplier and a reset flag at once, but the running scene goes on for about a second
 * before the start-up scene loads. The next game scene then reads both, applies the reset and
 * lifts a multiplier below 1, so the tests load that scene themselves to see the outcome.
 */
#include "game/bonus/TimeBonusFixture.h"
#include "game/ui/MoneyEarnDrawUI.h"

TEST(PrestigeFormat, ThreeDecimalsAndAtLeastOneIntegerDigit) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{1, "1.000"}, {12.34567f, "12.346"}, {0.25f, "0.250"}, {-0.5f, "-0.500"}, {1234.5f, "1234.500"}};
    for (const Case& c : cases) EXPECT_EQ(PrestigeManager::Format(c.value), c.text) << c.value;
}

class PrestigeTest : public TimeBonusTest {
protected:
    void SetUp() override {
        TimeBonusTest::SetUp();
        // A flat curve makes a prestige add 0.25 whatever progress was made.
        prestige->prestigeCurve = Curve::Linear(0, 0.25f, 100, 0.25f);
    }
};

TEST_F(PrestigeTest, TheWindowShowsNowWhatItAddsAndTheResult) {
    EXPECT_EQ(TextOf("PrestigeButtonLabel"), "1.000x");
    ASSERT_TRUE(rig.Tap("PrestigeButton"));
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Shown("PrestigeWindow"));
    EXPECT_EQ(TextOf("PrestigeCurrentText"), "1.000");
    EXPECT_EQ(TextOf("PrestigeAddText"), "0.250");
    EXPECT_EQ(TextOf("PrestigeFinalText"), "1.250");
    ASSERT_TRUE(rig.Tap("PrestigeCloseButton"));
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Shown("PrestigeWindow"));
    EXPECT_FLOAT_EQ(rig.store.GetFloat("Prestige"), 1);
}

TEST_F(PrestigeTest, ConfirmingResetsTheRunKeepsGemsAndRaisesTheMultiplier) {
    core->SetMoneyAmount(5000);
    core->SetDiamondAmount(40);
    for (GameAttribute* a : {core->sizeAttribute, core->speedAttribute, core->strengthAttribute}) a->ResetLevel(7);
    // The level is written straight into its field, so it has to be saved explicitly.
    level->currentLVL = 3;
    level->Save();
    core->moneyEarnDrawUI->CreatePileOfDiamonds({0, 0, 0}, 20);  // still flying when the scene goes
    rig.Frames(2);
    ASSERT_GT(core->PendingGrant(Wallet::Gems), 0);

    ASSERT_TRUE(rig.Tap("PrestigeButton"));
    rig.Seconds(0.5);
    ASSERT_TRUE(rig.Tap("PrestigeNowButton"));
    // The sum starts from the running multiplier, which stays at 1 until the restart, so a second
    // press stores 1.25 again and not 1.5.
    ASSERT_TRUE(rig.Tap("PrestigeNowButton"));  // twice before the restart: the same multiplier again
    EXPECT_FLOAT_EQ(rig.store.GetFloat("Prestige"), 1.25f);
    EXPECT_EQ(rig.store.GetInt("bResetPrestige"), 1);
    EXPECT_EQ(core->moneyAmount(), 0);
    EXPECT_EQ(rig.store.GetInt("Size"), 0);
    EXPECT_EQ(rig.store.GetInt("Strength"), 0);
    EXPECT_EQ(rig.store.GetInt("LVL"), 0);
    EXPECT_TRUE(rig.Shown("PrestigeWindow"));

    // The two waits bracket the restart: still the old scene after 0.9 seconds, the start-up scene
    // by about 1.1.
    rig.Seconds(0.9);
    EXPECT_EQ(rig.scene().buildIndex, kTimeScene);
    rig.Seconds(0.2);
    EXPECT_EQ(rig.scene().buildIndex, kStartupScene) << "the game starts again from the start-up scene";

    rig.engine.LoadScene(kTimeScene);
    rig.Frames(1);
    // The pointers held so far belonged to the scene that is gone, so they are renewed before core
    // and level are read.
    Refresh();
    EXPECT_FLOAT_EQ(core->currentPrestige, 1.25f);
    EXPECT_EQ(rig.store.GetInt("bResetPrestige"), 0);
    EXPECT_EQ(core->moneyAmount(), 0);
    // 40 gems in the wallet and 20 still in flight make 60.
    EXPECT_EQ(core->diamondAmount(), 60) << "gems, even those still flying, are kept";
    EXPECT_EQ(core->sizeAttribute->currentLvl, 0);
    EXPECT_EQ(level->currentLVL, 0);
    EXPECT_EQ(TextOf("PrestigeButtonLabel"), "1.250x");
    EXPECT_FALSE(rig.Shown("ReturnWindow")) << "a prestige is no time away";
}

TEST_F(PrestigeTest, AMultiplierDrivenBelowOneIsLiftedAtTheNextStart) {
    prestige->prestigeCurve = Curve::Linear(0, -2, 100, -2);
    prestige->PrestigeNow();
    // 1 plus -2 is stored as -1 without a check; the lift to 1 happens when the next scene loads.
    EXPECT_FLOAT_EQ(rig.store.GetFloat("Prestige"), -1);
    rig.Seconds(1.1);
    rig.engine.LoadScene(kTimeScene);
    rig.Frames(1);
    Refresh();
    EXPECT_FLOAT_EQ(core->currentPrestige, 1);
}
