/*
 * Drives the HUD's coin and gem counters through the game core and checks the text and scale they
 * show. A test sets or adds money, lets simulated time pass, then compares the widget's text with
 * the wallet's total. A change takes just under two seconds to roll in, so 2.1 seconds is the wait
 * used before a counter counts as being at rest. Two tests also look inside the counter component,
 * at its run and its pulse, and the last one reloads the scene to see what a stored wallet
 * becomes.
 */
#include <climits>
#include <cstdint>
#include <string>

#include "game/core/MoneyConvertor.h"
#include "game/hud/HudTestFixture.h"
#include "game/ui/CurrencyDrawUI.h"

namespace {
// Gives the first counter bound to that wallet, or null when the scene has none.
CurrencyDrawUI* CounterOf(Scene& scene, Wallet wallet) {
    for (CurrencyDrawUI* c : scene.FindComponents<CurrencyDrawUI>())
        if (c->wallet == wallet) return c;
    return nullptr;
}
}  // namespace

TEST_F(HudTest, CountersRollToTheNewTotalWithinTwoSeconds) {
    struct Case { bool coins; int from, to; const char* end; };
    const Case cases[] = {{true, 0, 1000, "1.00K"}, {true, 0, 999, "999"},  {true, 0, 1500, "1.50K"},
                          {true, 1500, 200, "200"},  {false, 0, 900, "900"}, {false, 900, 30, "30"}};
    for (const Case& c : cases) {
        const char* widget = c.coins ? "CoinCounter" : "GemCounter";
        auto set = [&](int v) { c.coins ? core->SetMoneyAmount(v) : core->SetDiamondAmount(v); };
        set(c.from);
        rig.Seconds(2.1);
        ASSERT_EQ(TextOf(widget), MoneyConvertor::Convert(c.from));
        auto shown = [&] { return CounterOf(rig.scene(), c.coins ? Wallet::Coins : Wallet::Gems)->currentSum; };
        set(c.to);
        // The three waits add up to 2.05 seconds: two samples early in the run, then enough time
        // for it to end.
        rig.Seconds(0.25);
        const float early = shown();
        EXPECT_NE(early, static_cast<float>(c.from)) << widget << " has started moving";
        EXPECT_NE(TextOf(widget), c.end) << widget << " has not jumped";
        rig.Seconds(0.25);
        const float later = shown();
        // Compares directions, so a fall such as 1500 to 200 passes when both sides are false.
        EXPECT_EQ(later > early, c.to > c.from) << "it runs towards the new total";
        rig.Seconds(1.55);
        EXPECT_EQ(TextOf(widget), c.end) << c.from << " -> " << c.to;
    }
}

TEST_F(HudTest, EachArrivalRestartsTheRunAndTheCounterEndsOnTheTotal) {
    core->SetMoneyAmount(0);
    rig.Seconds(2.1);
    auto* counter = CounterOf(rig.scene(), Wallet::Coins);
    ASSERT_NE(counter, nullptr);
    // Six frames at 120 a second are 0.05 seconds, so each payment lands in the middle of the
    // previous run. The target still grows by the full 250 each time, and 12 * 250 gives the 3.00K
    // at the end.
    for (int i = 1; i <= 12; i++) {
        core->AddMoney(250);
        EXPECT_FLOAT_EQ(counter->t, 0);
        EXPECT_FLOAT_EQ(counter->v, 1);
        EXPECT_FLOAT_EQ(counter->sum, 250.0f * static_cast<float>(i));
        rig.Frames(6);
    }
    rig.Seconds(2);
    EXPECT_EQ(TextOf("CoinCounter"), "3.00K");
}

TEST_F(HudTest, CounterPulsesAtAChangeAndSettlesBack) {
    auto* counter = CounterOf(rig.scene(), Wallet::Gems);
    ASSERT_NE(counter, nullptr);
    ASSERT_GT(counter->sizeEarn.x, counter->sizeDefault.x) << "the HUD gives the counters a pulse";
    Transform& t = counter->money->gameObject->transform;
    core->SetDiamondAmount(10);
    rig.Frames(1);
    EXPECT_GT(t.localScale().x, counter->sizeDefault.x);
    rig.Seconds(1.1);
    EXPECT_FLOAT_EQ(t.localScale().x, counter->sizeDefault.x);
}

TEST_F(HudTest, ACounterWhoseTextWasOverwrittenSaysItsNumberAgain) {
    // A counter at rest does not format its number every frame, but it still says it.
    for (const char* widget : {"CoinCounter", "GemCounter"}) {
        const bool coins = std::string(widget) == "CoinCounter";
        coins ? core->SetMoneyAmount(4321) : core->SetDiamondAmount(4321);
        rig.Seconds(2.1);
        ASSERT_EQ(TextOf(widget), "4.32K");
        Text* text = rig.scene().System<UiSystem>().Find(widget)->GetComponent<Text>();
        text->text = "scribbled";
        rig.Frames(1);
        EXPECT_EQ(TextOf(widget), "4.32K") << widget;
        coins ? core->SetMoneyAmount(12) : core->SetDiamondAmount(12);
        rig.Seconds(2.1);
        EXPECT_EQ(TextOf(widget), "12") << widget;
    }
}

TEST_F(HudTest, TheCoinCounterShowsTheWalletTheClampLeaves) {
    // `stored`: the wallet as the save holds it at start; `burst`: coins paid on top while playing.
    struct Case { int stored; int64_t burst; int wallet; };
    const Case cases[] = {{INT_MAX, 0, GameCore::kMoneyCap},          {2119999000, 5000000000, GameCore::kMoneyCap},
                          {GameCore::kMoneyCap, 0, GameCore::kMoneyCap}, {-7, 0, 0},
                          {-1, 0, -1},                                   {-1, 12, 11}};
    for (const Case& c : cases) {
        // Shut down before writing the key, because quitting saves and would overwrite the stored
        // value.
        rig.engine.Shutdown();
        rig.store.SetInt("money", c.stored);
        rig.engine.LoadScene(kHudScene);
        rig.Frames(1);
        // The reload built a new core, so the fixture's pointer has to be fetched again.
        core = GameCore::instance;
        if (c.burst) core->AddMoney(c.burst);
        rig.Seconds(2.1);
        EXPECT_EQ(core->moneyAmount(), c.wallet) << c.stored << " + " << c.burst;
        EXPECT_EQ(TextOf("CoinCounter"), MoneyConvertor::Convert(c.wallet)) << c.stored << " + " << c.burst;
    }
}
