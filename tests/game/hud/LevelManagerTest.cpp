/*
 * Follows a level-up from the score to the coins in the wallet. The score is measured against a
 * threshold that grows with the level; reaching it shows a button, the button opens a window, and
 * closing or collecting there raises the level and sends out coins. The wallet grows only when
 * those coins arrive, so tests check the coins first and the money after about two seconds. Tests
 * that write the manager's fields directly run a frame before they look at the bar or button.
 */
#include <climits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/core/MoneyConvertor.h"
#include "game/ui/CurrencyPileElement.h"
#include "game/ui/GameWindowObject.h"
#include "game/hud/HudTestFixture.h"

TEST_F(HudTest, ThresholdGrowsByLevel) {
    struct Case { float base, perLevel; int lvl; float threshold; };
    // The threshold is the base plus the growth times the level: 10 + 5 * 3 = 25 and 12 + 6 * 10 =
    // 72.
    const Case cases[] = {{10, 5, 0, 10}, {10, 5, 3, 25}, {12, 6, 10, 72}, {0.5f, 0.25f, 2, 1}};
    for (const Case& c : cases) {
        level->defaultScoreAmount = c.base;
        level->scoreAddPerLvl = c.perLevel;
        level->currentLVL = c.lvl;
        EXPECT_FLOAT_EQ(level->Threshold(c.lvl), c.threshold) << c.lvl;
        rig.Frames(1);
        EXPECT_FLOAT_EQ(level->scoreToNextLvlUp, c.threshold);
        EXPECT_FLOAT_EQ(level->GetPrecentOfLevel(0.5f), c.threshold * 0.5f);
    }
}

TEST_F(HudTest, BarAndButtonFollowTheScore) {
    struct Case { float base, perLevel, score, fill; bool ready; };
    // The fill is score over threshold, held at 1: 5 of 10 is half and 15 of 10 is still full.
    // Reaching the threshold exactly is enough to be ready.
    const Case cases[] = {
        {10, 5, 0, 0, false}, {10, 5, 5, 0.5f, false}, {10, 5, 10, 1, true}, {10, 5, 15, 1, true},
        {0, 0, 0, 1, true},   // a threshold of 0 is a full bar, not a division by zero
        {-5, 0, 0, 1, true},
    };
    RectTransform* bar = rig.scene().System<UiSystem>().Find("LevelBar")->GetComponent<RectTransform>();
    for (const Case& c : cases) {
        level->currentLVL = 0;
        level->defaultScoreAmount = c.base;
        level->scoreAddPerLvl = c.perLevel;
        level->score = c.score;
        rig.Frames(1);
        EXPECT_FLOAT_EQ(bar->anchorMax.x, c.fill) << c.base << " " << c.score;
        EXPECT_EQ(level->bLevelUpReady, c.ready) << c.score;
        EXPECT_EQ(rig.Shown("LevelUpButton"), c.ready) << c.score;
    }
}

TEST_F(HudTest, ScoreOverTheThresholdWaitsForTheTap) {
    level->defaultScoreAmount = 10;
    level->scoreAddPerLvl = 5;
    level->SetScoreProperty(15);
    EXPECT_FLOAT_EQ(rig.store.GetFloat("LVL_SCORE"), 15) << "writing the score saves it";
    rig.Seconds(2);
    EXPECT_EQ(level->currentLVL, 0);
    EXPECT_TRUE(level->bLvlUpReady());
    EXPECT_TRUE(rig.Tap("LevelUpButton"));
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Shown("LevelUpWindow"));
    EXPECT_EQ(level->currentLVL, 0) << "opening the window does not level up";
}

TEST_F(HudTest, BonusIsHalfTheHighestPriceAtLeastFifty) {
    // Halves round to even: 101 gives 50.5 and becomes 50, while 103 gives 51.5 and becomes 52.
    // Prices whose half is under 50, negative ones included, get the floor of 50.
    struct Case { int price, bonus; };
    const Case cases[] = {{0, 50}, {60, 50}, {100, 50}, {101, 50}, {103, 52}, {1001, 500}, {1003, 502},
                          {INT_MAX, 1073741824}, {-400, 50}};
    for (const Case& c : cases) EXPECT_EQ(LevelManager::BonusForPrice(c.price), c.bonus) << c.price;
}

TEST_F(HudTest, WindowShowsPlainAndMultipliedBonus) {
    struct Case { float high; const char* plain; const char* offered; };
    // The offer is six times the plain bonus: 50 becomes 300 and 500 becomes 3000. The price given
    // here is the highest of the three, so the bonus comes from it.
    const Case cases[] = {{60, "+50", "+300"}, {1001, "+500", "+3.00K"}};
    for (const Case& c : cases) {
        SetPrices(10, 20, c.high);
        level->OnLvlUpButtonClick();
        EXPECT_EQ(TextOf("LevelUpBonusText"), c.plain);
        EXPECT_EQ(TextOf("LevelUpCollectButtonRewardText"), c.offered);
        EXPECT_EQ(TextOf("LevelUpFreeCollectButtonRewardText"), c.offered);
        // Lets the window finish opening before it is closed, and below finish closing before the
        // next case opens it.
        rig.Seconds(0.4);
        level->OnCloseWindowButtonClick();
        rig.Seconds(0.4);
    }
}

TEST_F(HudTest, PlainLevelUpPaysTwelveCoinsAndSaves) {
    SetPrices(10, 20, 60);
    core->SetMoneyAmount(0);
    level->defaultScoreAmount = 10;
    level->SetScoreProperty(15);  // 1.5 times the threshold still levels up once
    int levelUps = 0;
    Subscription s = level->OnLevelUp.Subscribe([&] { levelUps++; });
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("LevelUpButton"));
    rig.Seconds(2.9);
    EXPECT_FALSE(rig.Shown("LevelUpCloseButton")) << "the close button waits 3 s";
    rig.Seconds(0.3);
    ASSERT_TRUE(rig.Shown("LevelUpCloseButton"));
    ASSERT_TRUE(rig.Tap("LevelUpCloseButton"));
    // The window still takes taps while it closes, so this tap and the direct call after it must
    // not level up or pay a second time.
    EXPECT_TRUE(rig.Tap("LevelUpCloseButton")) << "still on screen while closing";
    level->OnCloseWindowButtonClick();
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(level->currentLVL, 1);
    EXPECT_FLOAT_EQ(level->score, 0);
    EXPECT_EQ(rig.store.GetInt("LVL"), 1);
    EXPECT_FLOAT_EQ(rig.store.GetFloat("LVL_SCORE"), 0);
    EXPECT_EQ(TextOf("LevelText"), "Lvl 2");
    auto coins = Live<CurrencyPileElement>();
    ASSERT_EQ(coins.size(), 12u);
    // The bonus for a price of 60 is 50. Split over twelve coins that is 4 each, and the remainder
    // of 2 is not paid, so 48 arrives.
    for (auto* c : coins) EXPECT_EQ(c->amountOfEarn, 4);
    rig.Seconds(1.5);
    EXPECT_EQ(core->moneyAmount(), 0) << "coins pay on arrival";
    rig.Seconds(0.6);
    EXPECT_EQ(core->moneyAmount(), 48);
    EXPECT_FALSE(rig.Shown("LevelUpWindow"));
    EXPECT_FALSE(rig.Shown("LevelUpButton"));
}

TEST_F(HudTest, MultipliedOfferPaysOnceEvenWhenTappedWhileOpening) {
    SetPrices(10, 20, 1001);
    core->SetMoneyAmount(0);
    level->SetScoreProperty(1000);
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("LevelUpButton"));
    // Two frames leave the window still opening when the collect tap comes.
    rig.Frames(2);
    ASSERT_TRUE(rig.Tap("LevelUpCollectButton"));
    rig.Tap("LevelUpCollectButton");
    // The first collect has settled this level-up, so the repeat and the close change nothing: 500
    // * 6 = 3000 stays, twelve coins of 250.
    level->Collect3XLevelBonus();
    level->OnCloseWindowButtonClick();
    EXPECT_EQ(level->currentLVL, 1);
    EXPECT_EQ(level->lvlupMoneyBonus, 3000) << "multiplied once, not again";
    auto coins = Live<CurrencyPileElement>();
    ASSERT_EQ(coins.size(), 12u);
    for (auto* c : coins) EXPECT_EQ(c->amountOfEarn, 250);
    rig.Seconds(2.2);
    EXPECT_EQ(core->moneyAmount(), 3000);
    EXPECT_FALSE(rig.Shown("LevelUpWindow")) << "a collect during the opening still closes the window";
    EXPECT_EQ(rig.haptics.pulses, 2) << "each collect tap gives its click feedback";
}

TEST_F(HudTest, TutorialShowsTheFreeButtonWhichOnlyClicks) {
    // Set before the window opens, since it decides which collect button is shown.
    level->bTutorial = true;
    level->SetScoreProperty(1000);
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("LevelUpButton"));
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Shown("LevelUpFreeCollectButton"));
    EXPECT_FALSE(rig.Shown("LevelUpCollectButton"));
    ASSERT_TRUE(rig.Tap("LevelUpFreeCollectButton"));
    // The tap alone gives its click feedback and leaves the level where it was; the reward needs
    // the separate call below.
    EXPECT_EQ(level->currentLVL, 0);
    EXPECT_EQ(rig.haptics.pulses, 1);
    level->Collect3XLevelBonus();  // what the tutorial binds to the free button
    EXPECT_EQ(level->currentLVL, 1);
}

TEST_F(HudTest, RestartKeepsLevelAndUnspentScore) {
    level->currentLVL = 2;
    level->SetScoreProperty(500);
    rig.Restart(kHudScene);
    // The restart builds a new manager, so the fixture's pointer has to be taken again.
    level = GameCore::instance->levelManager;
    EXPECT_EQ(level->currentLVL, 2);
    EXPECT_FLOAT_EQ(level->score, 500);
    rig.Frames(1);
    // The stored 500 is over the threshold, so the button returns with no new score earned.
    EXPECT_TRUE(rig.Shown("LevelUpButton"));
    EXPECT_EQ(TextOf("LevelText"), "Lvl 3");
}

TEST_F(HudTest, HugeBonusSaturatesInsteadOfWrapping) {
    SetPrices(10, 20, 2.0e9f);
    level->OnLvlUpButtonClick();
    // Half of 2000000000. Six times that is 6000000000, which no int can hold, so both the offer
    // and the collected bonus stop at INT_MAX.
    EXPECT_EQ(level->lvlupMoneyBonus, 1000000000);
    EXPECT_EQ(TextOf("LevelUpCollectButtonRewardText"), "+" + MoneyConvertor::Convert(INT_MAX));
    level->Collect3XLevelBonus();
    EXPECT_EQ(level->lvlupMoneyBonus, INT_MAX);
    auto coins = Live<CurrencyPileElement>();
    ASSERT_EQ(coins.size(), 12u);
    // 2147483647 / 12 is 178956970, rounded down.
    EXPECT_EQ(coins[0]->amountOfEarn, INT_MAX / 12);
}

TEST_F(HudTest, ANewBarImageIsTheOneThatFills) {
    // The fill is read from anchorMax.x below, which is only the filling side when the bar is
    // horizontal.
    ASSERT_TRUE(level->lvlBarHorizontal);
    RectTransform* old = level->lvlBar->rectTransform();
    Image* other = UiBuild::Panel(old->gameObject->transform.parent(), "OtherBar", {0, 0}, {0, 1}, {1, 1, 1, 1});
    level->currentLVL = 0;
    level->defaultScoreAmount = 10;
    level->scoreAddPerLvl = 0;
    level->score = 2.5f;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(old->anchorMax.x, 0.25f);
    // Swapped after the old bar has been filled once, so a manager that held on to the first bar's
    // rectangle would still move that one.
    level->lvlBar = other;
    level->score = 7.5f;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(other->rectTransform()->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(old->anchorMax.x, 0.25f) << "the old bar is left alone";
}
