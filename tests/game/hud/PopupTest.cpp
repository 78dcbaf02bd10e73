/*
 * Follows earned currency from the moment a popup, pile or burst appears until its amount reaches
 * the wallet, the score and the save. Rewards are raised through the core's popup manager or its
 * burst drawer, the live pieces are read straight from the scene, and simulated time then carries
 * them home. Credit comes on arrival, but losing focus or quitting credits whatever is still in
 * flight, and only once. The remaining tests cover the plain text popups: their rise, drift, fade
 * and colour markup. Rig frames last 1/120 second, except in the frame rate test, which ticks the
 * engine itself.
 */
#include <climits>
#include <cmath>
#include <set>

#include "engine/ui/RectTransform.h"
#include "game/hud/HudTestFixture.h"
#include "game/ui/CanvasPoint.h"
#include "game/ui/CoinEarnPopup.h"
#include "game/ui/CurrencyEarnPopup.h"
#include "game/ui/CurrencyPileElement.h"
#include "game/ui/DiamondEarnPopup.h"
#include "game/ui/ExpEarnPopup.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/ui/SimpleTextPopup.h"

TEST_F(HudTest, PopupTemplatesAreInThePool) {
    for (const char* name : {"CurrencyEarnPopup", "CurrencyPileElement", "SimpleTextPopup"})
        EXPECT_TRUE(pool().HasTemplate(name)) << name;
}

// The product is rounded with halves going to the even neighbour: 5 * 0.5 = 2.5 gives 2, while 7 *
// 0.5 = 3.5 gives 4. Products outside the int range stop at its ends, as 1000000000 * 10 does, and
// a NaN multiplier yields 0.
TEST_F(HudTest, EarnedCoinsApplyBothMultipliersAndSaturate) {
    struct Case { int amount; float prestige, multi; int coins; };
    const Case cases[] = {{36, 1.5f, 2, 108}, {0, 1.5f, 2, 0}, {5, 0.5f, 1, 2}, {7, 0.5f, 1, 4},
                          {1000000000, 10, 1, INT_MAX}, {-1000000000, 10, 1, INT_MIN}, {3, NAN, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PopupDrawManagerUI::EarnedCoins(c.amount, c.prestige, c.multi), c.coins) << c.amount << " " << c.prestige;
}

TEST_F(HudTest, PreyCoinsArriveWhenThePopupFinishes) {
    core->currentPrestige = 1.5f;
    core->multiMoney = 2;
    core->SetMoneyAmount(0);
    // 36 * 1.5 * 2 = 108, so the label already carries both multipliers, and the same 108 is what
    // gets credited later.
    core->popupDrawManager->ShowCurrencyEarnPopup3D(36, {0, 0, 0});
    auto popups = Live<CurrencyEarnPopup>();
    ASSERT_EQ(popups.size(), 1u);
    CurrencyEarnPopup* p = popups[0];
    EXPECT_EQ(p->text->PlainText(), "+108");
    RectTransform* rect = p->gameObject->GetComponent<RectTransform>();
    // The destination lies 75 above the start in canvas points. Anchored y runs the other way,
    // which is why the check below subtracts 75 for the same rise.
    const glm::vec2 start = p->pointDestination - glm::vec2(0, 75);
    rig.Seconds(0.3);
    EXPECT_EQ(core->moneyAmount(), 0) << "nothing until the popup has risen and faded";
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, CanvasPoint::ToAnchored(start).y - 75) << "the rise goes up the screen";
    // The rise takes 0.3 seconds and the fade 0.1, so 0.42 seconds in total is just past the
    // payout.
    rig.Seconds(0.12);
    EXPECT_EQ(core->moneyAmount(), 108);
    EXPECT_EQ(rig.store.GetInt("money"), 108);
    EXPECT_FALSE(p->gameObject->activeSelf()) << "back in the pool";
    rig.Seconds(1);
    EXPECT_EQ(core->moneyAmount(), 108);
}

TEST_F(HudTest, ZeroCoinPopupShowsPlusZero) {
    core->SetMoneyAmount(5);
    core->popupDrawManager->ShowCurrencyEarnPopup3D(0, {0, 0, 0});
    ASSERT_EQ(Live<CurrencyEarnPopup>().size(), 1u);
    EXPECT_EQ(Live<CurrencyEarnPopup>()[0]->text->PlainText(), "+0");
    rig.Seconds(0.5);
    EXPECT_EQ(core->moneyAmount(), 5);
}

// Coins and experience always split over 12 icons. Gems use one icon each up to 20, and beyond
// that the 20 icons share the sum. Whole-number shares drop the remainder: 100 coins become 12 * 8
// = 96, 45 gems become 20 * 2 = 40, and 5 coins fly as twelve icons worth 0. Experience keeps its
// fraction, 30 / 12 = 2.5.
TEST_F(HudTest, BurstsSplitTheirSum) {
    enum Kind { Coins, Gems, Exp };
    struct Case { Kind kind; float sum; size_t icons; float each; };
    const Case cases[] = {{Coins, 100, 12, 8}, {Coins, 5, 12, 0}, {Gems, 5, 5, 1}, {Gems, 20, 20, 1},
                          {Gems, 45, 20, 2},   {Gems, 0, 0, 0},   {Exp, 30, 12, 2.5f}};
    MoneyEarnDrawUI* bursts = core->moneyEarnDrawUI;
    for (const Case& c : cases) {
        core->SetMoneyAmount(0);
        core->SetDiamondAmount(0);
        level->SetScoreProperty(0);
        // A threshold this high keeps the 30 points far from a level-up, so the score can be
        // compared directly.
        level->defaultScoreAmount = 1e6f;
        std::vector<float> carried;
        if (c.kind == Coins) {
            bursts->CreatePileOfCoins({0, 0, 0}, static_cast<int>(c.sum));
            for (auto* f : Live<CoinEarnPopup>()) carried.push_back(static_cast<float>(f->amountAdd));
        } else if (c.kind == Gems) {
            bursts->CreatePileOfDiamonds({0, 0, 0}, static_cast<int>(c.sum));
            for (auto* f : Live<DiamondEarnPopup>()) carried.push_back(static_cast<float>(f->amountAdd));
        } else {
            bursts->CreatePileOfExp({0, 0, 0}, c.sum);
            for (auto* f : Live<ExpEarnPopup>()) carried.push_back(f->amountAdd);
        }
        ASSERT_EQ(carried.size(), c.icons) << c.kind << " " << c.sum;
        for (float e : carried) EXPECT_FLOAT_EQ(e, c.each);
        rig.Seconds(3);
        const float total = c.each * static_cast<float>(c.icons);
        const float arrived = c.kind == Coins  ? static_cast<float>(core->moneyAmount())
                              : c.kind == Gems ? static_cast<float>(core->diamondAmount())
                                               : level->score;
        EXPECT_FLOAT_EQ(arrived, total) << c.kind << " " << c.sum;
        // Coin and gem bursts must leave the stored score at the zero set above.
        EXPECT_FLOAT_EQ(rig.store.GetFloat("LVL_SCORE"), c.kind == Exp ? total : 0.0f);
    }
}

TEST_F(HudTest, LevelUpPileOfCoinsPaysTwelveEqualShares) {
    struct Case { int sum, each; };
    const Case cases[] = {{100, 8}, {11, 0}, {3000, 250}};
    for (const Case& c : cases) {
        core->SetMoneyAmount(0);
        int events = 0;
        // Subscribed after the wallet is reset, so that the reset is not counted among the twelve
        // events.
        Subscription s = core->OnMoneyUpdate.Subscribe([&](int) { events++; });
        core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, c.sum);
        auto coins = Live<CurrencyPileElement>();
        ASSERT_EQ(coins.size(), 12u);
        for (auto* coin : coins) {
            EXPECT_EQ(coin->amountOfEarn, c.each);
            EXPECT_LE(glm::length(CanvasPoint::Of(coin->gameObject->GetComponent<RectTransform>())), 200.0f);
        }
        // Even a pile of 11, whose coins are worth 11 / 12 = 0 each, raises one event for every
        // coin.
        rig.Seconds(2.1);
        EXPECT_EQ(core->moneyAmount(), 12 * c.each);
        EXPECT_EQ(events, 12) << "one money event per coin";
    }
}

// Flyers start from rest and flySpeed acts as an acceleration, so the time is sqrt(2 * distance /
// flySpeed): 500 at 1000 takes 1 second, 2000 takes 2, and 500 at 4000 takes 0.5. With no distance
// to cover the flyer lands on its first frame.
TEST_F(HudTest, FlyerArrivalFollowsItsAcceleration) {
    struct Case { float distance, flySpeed, seconds; };
    const Case cases[] = {{500, 1000, 1.0f}, {0, 1000, 1.0f / 120}, {2000, 1000, 2.0f}, {500, 4000, 0.5f}};
    for (const Case& c : cases) {
        core->SetMoneyAmount(0);
        GameObject* o = rig.scene().CreateObject("TestFlyer", core->popupDrawManager->parentPopups);
        CanvasPoint::Place(o->AddComponent<RectTransform>(), {0, 0});
        auto* flyer = o->AddComponent<CoinEarnPopup>();
        flyer->flySpeed = c.flySpeed;
        flyer->point = {c.distance, 0};
        // One coin is enough to make the wallet leave zero, which is how the loop notices the
        // landing.
        flyer->amountAdd = 1;
        int frames = 0;
        // The limit of 1200 frames, ten seconds, ends the loop if the flyer does not arrive.
        while (core->moneyAmount() == 0 && frames < 1200) {
            rig.Frames(1);
            frames++;
        }
        EXPECT_NEAR(frames / 120.0, c.seconds, 0.03) << c.distance << " at " << c.flySpeed;
        EXPECT_EQ(core->moneyAmount(), 1);
    }
}

TEST_F(HudTest, FocusLossCreditsEverythingInFlightOnce) {
    core->SetMoneyAmount(0);
    core->SetDiamondAmount(0);
    level->defaultScoreAmount = 1e6f;
    level->SetScoreProperty(0);
    core->popupDrawManager->ShowCurrencyEarnPopup3D(36, {0, 0, 0});
    core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, 100);
    core->moneyEarnDrawUI->CreatePileOfCoins({0, 0, 0}, 24);
    core->moneyEarnDrawUI->CreatePileOfDiamonds({0, 0, 0}, 5);
    core->moneyEarnDrawUI->CreatePileOfExp({0, 0, 0}, 12);
    rig.Frames(2);
    rig.engine.SetFocus(false);
    // The pile of 100 pays 12 * 8 = 96 and the burst of 24 pays 12 * 2, so with the popup's 36 the
    // wallet holds 156.
    EXPECT_EQ(core->moneyAmount(), 36 + 96 + 24);
    EXPECT_EQ(rig.store.GetInt("money"), 36 + 96 + 24);
    EXPECT_EQ(core->diamondAmount(), 5);
    EXPECT_FLOAT_EQ(level->score, 12);
    rig.engine.SetFocus(true);
    // Three seconds let the visible pieces finish their trips, which would show up here as a
    // second payment.
    rig.Seconds(3);
    EXPECT_EQ(core->moneyAmount(), 36 + 96 + 24) << "finishing the trip pays nothing more";
    EXPECT_EQ(core->diamondAmount(), 5);
    EXPECT_FLOAT_EQ(level->score, 12);
}

TEST_F(HudTest, QuitCreditsCoinsStillFlying) {
    core->SetMoneyAmount(10);
    core->popupDrawManager->ShowCurrencyEarnPopup3D(36, {0, 0, 0});
    core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, 120);
    rig.Frames(1);
    rig.Restart(kHudScene);
    // The restart replaced the core, so the total is read from the new instance, which loaded it
    // from the save: 10 + 36 + 120 = 166.
    EXPECT_EQ(GameCore::instance->moneyAmount(), 10 + 36 + 120);
}

TEST_F(HudTest, NotBigEnoughWarningRisesFiftyInHalfASecond) {
    core->popupDrawManager->ShowYouAreNotBigEnoughPopup(7, {0, 0, 0});
    auto texts = Live<SimpleTextPopup>();
    ASSERT_EQ(texts.size(), 1u);
    SimpleTextPopup* p = texts[0];
    EXPECT_EQ(p->text->PlainText(), "You are not big enough\n  Need Size  lvl:7");
    EXPECT_FLOAT_EQ(p->timeToFlyToPoint, 0.5f);
    RectTransform* rect = p->gameObject->GetComponent<RectTransform>();
    const glm::vec2 start = core->popupDrawManager->ToCanvas({0, 0, 0});
    EXPECT_FLOAT_EQ(p->pointDestination.y - start.y, 50);
    // Read before any frame has run, so the popup must move as part of being shown. That first
    // step is also why it stands at the full 50 after exactly 0.5 seconds.
    EXPECT_GT(CanvasPoint::Of(rect).y, start.y) << "the first step is taken at once";
    rig.Seconds(0.5);
    EXPECT_FLOAT_EQ(CanvasPoint::Of(rect).y, start.y + 50);
    rig.Seconds(0.15);
    EXPECT_FALSE(p->gameObject->activeSelf()) << "faded and back in the pool";
}

// Known colour names become hex values. A tag left open is closed at the end of its line, so the
// colour does not carry over to the next one, and nested tags get one closing tag each. Tags that
// are already closed stay as they are, and a tag without its final bracket passes through as plain
// text.
TEST_F(HudTest, ColourWordsBecomeTextMarkup) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"plain", "plain"},
        {"a <color=red>b", "a <color=#FF3B30>b</color>"},
        {"<color=red>x\ny", "<color=#FF3B30>x</color>\ny"},
        {"<color=red>x <color=yellow>y", "<color=#FF3B30>x <color=#FFD60A>y</color></color>"},
        {"<color=#123456>k</color> z", "<color=#123456>k</color> z"},
        {"<color=red", "<color=red"},
    };
    for (const Case& c : cases) EXPECT_EQ(SimpleTextPopup::ToTextMarkup(c.in), c.out) << c.in;
}

TEST_F(HudTest, DamageTextsDriftWithinTheirRange) {
    std::set<float> drifts;
    for (int i = 0; i < 30; i++) core->popupDrawManager->ShowDamageTextPopup("12", {0, 0, 0}, {1, 0, 0, 1});
    for (SimpleTextPopup* p : Live<SimpleTextPopup>()) {
        const float d = p->pointDestination.x - CanvasPoint::Of(p->gameObject->GetComponent<RectTransform>()).x;
        EXPECT_GE(d, -10);
        EXPECT_LE(d, 9);
        EXPECT_FLOAT_EQ(p->text->color.r, 1);
        EXPECT_FLOAT_EQ(p->text->color.g, 0);
        drifts.insert(d);
    }
    // Thirty texts at one point must give at least four different drifts, so a constant offset
    // would fail.
    EXPECT_GT(drifts.size(), 3u) << "texts at one point spread out";
}

namespace {
// Raises a prey's coin popup from inside a physics step, as a bite does, and remembers the frame.
class BiteInAPhysicsStep : public Component {
public:
    // Stays -1 until the popup has been raised. It is both the signal the test waits for and the
    // guard against a second popup.
    int biteFrame = -1;
    BiteInAPhysicsStep() { JoinBeats(Beat::PhysicsStep); }
    void PhysicsStep() override {
        if (biteFrame >= 0) return;
        biteFrame = time().frameCount;
        GameCore::instance->popupDrawManager->ShowCurrencyEarnPopup3D(10, {0, 0, 0});
    }
};
}  // namespace

TEST_F(HudTest, ABitesCoinPopupRisesForItsOwnTimeWhateverTheFrameRate) {
    // Frames after the bite's frame: the popup stands at the top on the first frame 0.3 s of game time
    // have passed since that frame began, and its coins land with its 0.1 s fade.
    struct Case { double fps; int atTop; int landed; };
    // The bite's own frame counts towards the 0.3 seconds. At 60 frames a second the rise takes 18
    // frames, of which 17 come after the bite, and the fade adds 6 for 23. At 30 it is 9 - 1 = 8,
    // then 3 more for 11.
    const Case cases[] = {{120, 35, 47}, {60, 17, 23}, {90, 26, 35}, {30, 8, 11}};
    for (const Case& c : cases) {
        core->SetMoneyAmount(0);
        auto* bite = rig.scene().CreateObject("Bite")->AddComponent<BiteInAPhysicsStep>();
        // A physics step need not fall into every tick, so up to 20 ticks are allowed for the bite
        // to happen.
        int frames = 0, atTop = -1;
        while (bite->biteFrame < 0 && frames++ < 20) rig.engine.Tick(1.0 / c.fps);
        ASSERT_GE(bite->biteFrame, 0);
        auto popups = Live<CurrencyEarnPopup>();
        ASSERT_EQ(popups.size(), 1u);
        RectTransform* rect = popups[0]->gameObject->GetComponent<RectTransform>();
        const float top = CanvasPoint::ToAnchored(popups[0]->pointDestination).y;
        int after = 0;
        while (core->moneyAmount() == 0 && after < 200) {
            rig.engine.Tick(1.0 / c.fps);
            after++;
            // Exact equality is intended: the popup must stop precisely on its destination, and
            // only the first such frame is kept.
            if (atTop < 0 && rect->anchoredPosition.y == top) atTop = after;
        }
        EXPECT_EQ(atTop, c.atTop) << c.fps << " frames a second";
        EXPECT_EQ(after, c.landed) << c.fps << " frames a second";
        // Removes the bite and runs a frame before the next case adds its own.
        rig.scene().Destroy(bite->gameObject);
        rig.Frames(1);
    }
}
