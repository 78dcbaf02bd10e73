/*
 * Checks the payment for time spent away: when the window opens, what it pays, and that one
 * opening pays once. The cases move the rig's manual clock, either with the app in the background
 * or between a shutdown and a reload, then look at the window, the wallet and the save. Money
 * arrives as a burst of flying pieces, so a case reads the balance before its tap and lets the
 * pieces land before comparing.
 */
#include <climits>

#include "game/bonus/TimeBonusFixture.h"
#include "game/ui/CurrencyPileElement.h"

using Reward = GameAdsManager::Reward;

class ReturnRewardTest : public TimeBonusTest {
protected:
    void SetUp() override {
        // The base set-up starts the scene and fills in returnReward and core, so it has to run
        // before they are used.
        TimeBonusTest::SetUp();
        // The designer's example: half a coin a second per strength level on a floor of 100.
        returnReward->defaultMoney = 100;
        returnReward->moneyAddPerLvl = 0.5f;
        core->strengthAttribute->ResetLevel(4);
    }
    // What a reward burst of `sum` coins pays once every piece has landed.
    int Landed(int before) {
        rig.Seconds(3);
        EXPECT_TRUE(Live<CurrencyPileElement>().empty());
        EXPECT_EQ(core->PendingGrant(Wallet::Coins), 0);
        return core->moneyAmount() - before;
    }
};

TEST_F(ReturnRewardTest, TheFirstStartShowsNoWindowAndStartsCounting) {
    EXPECT_FALSE(rig.Shown("ReturnWindow"));
    EXPECT_EQ(rig.store.GetInt("bSecondTime"), 1);
    EXPECT_EQ(rig.store.GetString("LAST_TIME"), NowText());
}

// The amount is 100 + seconds x 0.5 x 4, with the seconds held at 1800: 181 s gives 100 + 362 =
// 462, while 2 hours and 25 hours both give 3700. The offer is six times that, so 2772 reads
// 2.77K. 180 s is still too short, and the hours in the text wrap at a day, so 25 hours reads 01h.
TEST_F(ReturnRewardTest, TimeAwayOpensTheWindowWithItsAmounts) {
    struct Case {
        double away;
        bool window;
        int amount;
        const char* awayText;
        const char* offerText;
    };
    const Case cases[] = {
        {180, false, 0, "", ""},
        {181, true, 462, "You were away for 00h:03m:01s", "2.77K"},
        {600, true, 1300, "You were away for 00h:10m:00s", "7.80K"},
        {7200, true, 3700, "You were away for 02h:00m:00s", "22.20K"},
        {25 * 3600.0, true, 3700, "You were away for 01h:00m:00s", "22.20K"},
        {-7200, false, 0, "", ""},  // the clock set back two hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        AwayInBackground(c.away);
        rig.Seconds(0.5);
        ASSERT_EQ(rig.Shown("ReturnWindow"), c.window);
        if (!c.window) continue;
        EXPECT_EQ(returnReward->moneyAdd, c.amount);
        EXPECT_EQ(TextOf("ReturnAwayText"), c.awayText);
        EXPECT_EQ(TextOf("ReturnMoneyText"), MoneyConvertor::Convert(c.amount));
        EXPECT_EQ(TextOf("ReturnOfferButtonLabel"), c.offerText);
        const int before = core->moneyAmount();
        ASSERT_TRUE(rig.Tap("ReturnCollectButton"));
        const int paid = Landed(before);
        // Twelve equal whole pieces can lose up to 11 coins to rounding: 462 makes 38 a piece, 456
        // in total.
        EXPECT_LE(paid, c.amount);
        EXPECT_GT(paid, c.amount - 12);  // a burst of twelve pieces
        rig.Seconds(0.5);
        EXPECT_FALSE(rig.Shown("ReturnWindow"));
    }
}

TEST_F(ReturnRewardTest, EachOpeningPaysOnceWhateverTheOrderOfTaps) {
    struct Case {
        const char* name;
        bool offerFirst;
        int multiplier;
    };
    const Case cases[] = {{"collect, then the offer", false, 1}, {"the offer, then collect", true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AwayInBackground(600);
        const int before = core->moneyAmount();
        if (c.offerFirst) ASSERT_TRUE(rig.Tap("ReturnOfferButton"));
        else ASSERT_TRUE(rig.Tap("ReturnCollectButton"));  // tapped while the window still grows
        // The close, the reward grant and the direct multiplier call come after the tap has
        // settled the payment, so none of them may add to it.
        returnReward->Close();
        Take(Reward::OfflineReturn);
        returnReward->AddMultiX();
        const int paid = Landed(before);
        EXPECT_LE(paid, 1300 * c.multiplier);
        EXPECT_GT(paid, 1300 * c.multiplier - 12);
        rig.Seconds(0.5);
        EXPECT_FALSE(rig.Shown("ReturnWindow")) << "a close asked for while the window grew is kept";
    }
}

TEST_F(ReturnRewardTest, ASecondReturnReplacesTheAmountNotAddsToIt) {
    // The first window is left uncollected; 200 s then gives 100 + 400 = 500, where adding to the
    // earlier 1300 would give 1800.
    AwayInBackground(600);
    AwayInBackground(200);
    EXPECT_EQ(returnReward->moneyAdd, 500);
    EXPECT_EQ(TextOf("ReturnMoneyText"), "500");
}

TEST_F(ReturnRewardTest, TheOfferIsWorkedOutIn64BitsAndHeldInRange) {
    EXPECT_EQ(ReturnRewardManager::OfferAmount(1300), 7800);
    EXPECT_EQ(ReturnRewardManager::OfferAmount(INT_MAX / 2), INT_MAX);
    // 1000 s x 1e9 x 4 levels is 4e12, far above INT_MAX at about 2.1e9, so the amount and its
    // offer both stop there.
    returnReward->moneyAddPerLvl = 1e9f;
    AwayInBackground(1000);
    EXPECT_EQ(returnReward->moneyAdd, INT_MAX);
    EXPECT_EQ(TextOf("ReturnOfferButtonLabel"), MoneyConvertor::Convert(INT_MAX));
}

TEST_F(ReturnRewardTest, ARestartCountsOnlyTheTimeAway) {
    rig.Seconds(30);  // play counts as being here, up to the last few seconds
    struct Case {
        const char* name;
        const char* moment;  // null: measured from the quit
        double away;
        bool window;
        bool warns;
    };
    const Case cases[] = {
        {"back after a minute", nullptr, 60, false, false},
        {"back after an hour", nullptr, 3600, true, false},
        {"a moment that does not read counts as now", "soon", 3600, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.engine.Shutdown();
        // This goes between the shutdown, which stores its own moment, and the load, which reads
        // it; set any earlier it would be overwritten.
        if (c.moment) rig.store.SetString("LAST_TIME", c.moment);
        LogCapture log;
        // Shutdown has run: the restart's own quit writes nothing more.
        rig.clock.AdvanceSeconds(c.away);
        rig.engine.LoadScene(kTimeScene);
        rig.Frames(1);
        Refresh();
        EXPECT_EQ(log.Has("is not a tick count"), c.warns);
        rig.Seconds(0.5);
        EXPECT_EQ(rig.Shown("ReturnWindow"), c.window);
        if (c.window) {
            // The whole hour is kept here, although the payment stops growing at 1800 s.
            EXPECT_NEAR(returnReward->secondsMiss, c.away, 0.01);
            returnReward->Close();
        }
    }
}
