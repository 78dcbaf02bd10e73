/*
 * Drives the timed double-coins bonus through taps, granted rewards, frames, time in the
 * background and restarts, and checks the countdown, the coin multiplier, the stored keys and the
 * widgets shown. Each take adds 300 s to one countdown, and the multiplier is 2 while it runs. The
 * time left, the moment it was stored and the streak go into the store, from which a restart works
 * out what remains by the clock. A stopped game freezes the countdown, but time in the background
 * counts against it.
 */
#include <cmath>

#include "game/bonus/TimeBonusFixture.h"
#include "game/ui/PopupDrawManagerUI.h"

using Reward = GameAdsManager::Reward;

TEST_F(TimeBonusTest, FirstOfferShows0459AtOnceAndDoublesEatenCoins) {
    EXPECT_FALSE(rig.Shown("DoubleMoneyTimer"));
    EXPECT_EQ(PopupDrawManagerUI::EarnedCoins(15, core->currentPrestige, core->multiMoney), 15);
    ASSERT_TRUE(rig.Tap("DoubleMoneyButton"));
    // Stored the moment it is taken: a game that dies on this frame keeps its period.
    EXPECT_FLOAT_EQ(rig.store.GetFloat("Multi2Timer"), 300);
    EXPECT_EQ(rig.store.GetString("Multi2LastEnter"), NowText());
    EXPECT_EQ(rig.store.GetInt("Multi2StreakAmount"), 1);
    rig.Frames(1);
    // One frame has already come off the 300 s, and the text rounds down to whole seconds, hence
    // 04:59 and not 05:00.
    EXPECT_EQ(TextOf("DoubleMoneyTimerText"), "04:59");
    EXPECT_TRUE(rig.Shown("DoubleMoneyTimer"));
    EXPECT_TRUE(rig.Shown("DoubleMoneyButton"));
    EXPECT_EQ(core->multiMoney, 2);
    EXPECT_EQ(PopupDrawManagerUI::EarnedCoins(15, core->currentPrestige, core->multiMoney), 30);
}

TEST_F(TimeBonusTest, ThreeOffersStackAndHideTheButtonUntilThePeriodEnds) {
    Take(Reward::Profit2x);
    ASSERT_TRUE(rig.Tap("DoubleMoneyButton"));
    EXPECT_TRUE(rig.Shown("DoubleMoneyButton"));
    Take(Reward::Profit2x);
    EXPECT_FALSE(rig.Shown("DoubleMoneyButton"));
    // Three takes of 300 s add up in one timer, and the third is the one that hides the button.
    EXPECT_NEAR(doubleMoney->timer, 900, 0.01);
    rig.Frames(1);
    EXPECT_EQ(TextOf("DoubleMoneyTimerText"), "14:59");

    doubleMoney->timer = 0.5f;  // the last half second of the period
    // Leaves about 0.1 s, so the multiplier must still hold; the next 0.2 s cross zero and end the
    // period.
    rig.Seconds(0.4);
    EXPECT_EQ(core->multiMoney, 2);
    rig.Seconds(0.2);
    EXPECT_EQ(core->multiMoney, 1);
    EXPECT_FALSE(doubleMoney->bStarted);
    EXPECT_TRUE(rig.Shown("DoubleMoneyButton"));
    EXPECT_FALSE(rig.Shown("DoubleMoneyTimer"));
    EXPECT_EQ(rig.store.GetFloat("Multi2Timer"), 0) << "an ended period is not brought back by a restart";

    // The next period starts from 300 s, not from what the last frame overshot.
    ASSERT_LT(doubleMoney->timer, 0);
    Take(Reward::Profit2x);
    EXPECT_FLOAT_EQ(doubleMoney->timer, 300);
    EXPECT_EQ(doubleMoney->currentStreak, 1);
}

TEST_F(TimeBonusTest, ACountdownFrozenByAStoppedGameNeitherShowsNorEnds) {
    Take(Reward::Profit2x);
    rig.Frames(1);
    rig.engine.time.timeScale = 0;
    doubleMoney->timer = 0.005f;  // less than a frame left
    rig.Seconds(1);
    // The text keeps its old value although the timer was just set to 0.005 s: a frozen countdown
    // is not redrawn either.
    EXPECT_EQ(TextOf("DoubleMoneyTimerText"), "04:59");
    EXPECT_TRUE(doubleMoney->bStarted);
    EXPECT_EQ(core->multiMoney, 2);
    rig.engine.time.timeScale = 1;
    rig.Frames(1);
    EXPECT_FALSE(doubleMoney->bStarted);
}

TEST_F(TimeBonusTest, ThePeriodRunsOnInTheBackground) {
    Take(Reward::Profit2x);
    rig.Seconds(1);
    AwayInBackground(50);
    // 300 s less 1 s played and 50 s away leaves 249; the frame after the return takes it just
    // below, so the text reads 04:08.
    EXPECT_NEAR(doubleMoney->timer, 249, 0.05);
    EXPECT_EQ(TextOf("DoubleMoneyTimerText"), "04:08");
    EXPECT_EQ(core->multiMoney, 2);
    // Away longer than what was left: the period ends on the first frame back.
    AwayInBackground(400);
    EXPECT_FALSE(doubleMoney->bStarted);
    EXPECT_EQ(core->multiMoney, 1);
    EXPECT_TRUE(rig.Shown("DoubleMoneyButton"));
}

TEST_F(TimeBonusTest, ARestartResumesWhatTheClockLeft) {
    struct Case {
        const char* name;
        float stored;
        const char* moment;  // null: the clock's now; "" leaves the key out
        double away;
        int streak;
        bool on;
        float left;
        bool warns;
    };
    // With 200 s stored, 50 s away leaves 150 and 201 s away ends the period. A clock moved back
    // gives a negative absence, which must count as zero, so 200 stay.
    const Case cases[] = {
        {"200 s left, back 50 s later", 200, nullptr, 50, 1, true, 150, false},
        {"200 s left, back after more than that", 200, nullptr, 201, 1, false, 0, false},
        {"the clock set back an hour pays no extra time", 200, nullptr, -3600, 1, true, 200, false},
        {"a moment that does not read counts as now", 200, "yesterday", 50, 1, true, 200, true},
        {"no moment stored counts as now", 120, "", 50, 1, true, 120, false},
        {"three taken: the button stays hidden while time is left", 600, nullptr, 10, 3, true, 590, false},
        {"nothing left to resume", 0, nullptr, 10, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game is shut down before the keys are written, so that it cannot save its own values
        // over those of the case.
        rig.engine.Shutdown();
        rig.store.SetFloat("Multi2Timer", c.stored);
        rig.store.SetInt("Multi2StreakAmount", c.streak);
        if (!c.moment) rig.store.SetString("Multi2LastEnter", NowText());
        else if (*c.moment) rig.store.SetString("Multi2LastEnter", c.moment);
        else rig.store.DeleteKey("Multi2LastEnter");
        LogCapture log;
        RestartAfter(c.away);
        EXPECT_EQ(log.Has("is not a tick count"), c.warns);
        EXPECT_EQ(doubleMoney->bStarted, c.on);
        EXPECT_EQ(core->multiMoney, c.on ? 2 : 1);
        if (c.on) {
            // One frame of 1/120 s has already run by the time the timer is read.
            EXPECT_NEAR(doubleMoney->timer, c.left - 1.0f / 120, 0.05);
        }
        // A streak of three hides the button only while time is left; once the period is over the
        // button is back whatever the stored streak.
        EXPECT_EQ(rig.Shown("DoubleMoneyButton"), !(c.on && c.streak >= 3));
        EXPECT_EQ(rig.Shown("DoubleMoneyTimer"), c.on);
    }
}
