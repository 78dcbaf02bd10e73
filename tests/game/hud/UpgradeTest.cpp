/*
 * Checks the upgrade buttons: how a price comes from an attribute's curve and level, when a button
 * is enabled, and what a purchase does to the wallet, the level, the store and the labels. Cases
 * write curves, levels and balances directly, then run a frame where the button has to notice the
 * new balance before it is tapped. Prices and debits stay within int, and the price an attribute
 * keeps between frames must match one worked out afresh from its curve.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "game/hud/HudTestFixture.h"
#include "game/ui/SimpleTextPopup.h"
#include "game/ui/UpgradeButtonController.h"

namespace {
// Prices 100 at level 3 and 150 at level 4 (a straight line through both).
void SizeCurve(GameAttribute* a) {
    a->priceCurve = Curve::Linear(3, 100, 4, 150);
    a->currentLvl = 3;
    // Called last, after the curve and level have been written straight into their fields, so that
    // it works from the new values.
    a->UpdateStats();
}
}  // namespace

TEST_F(HudTest, PriceRoundsHalfToEvenAndSaturates) {
    struct Case { float value; int price; };
    // Halves go to the even neighbour, 12.5 to 12 and 13.5 to 14, and values outside int stop at
    // its limits.
    const Case cases[] = {{12.5f, 12}, {13.5f, 14}, {99.4f, 99}, {3.0e9f, INT_MAX}, {-3.0e9f, INT_MIN}};
    GameAttribute* a = core->sizeAttribute;
    for (const Case& c : cases) {
        // Both ends of the curve have the same value, so the price is that value whatever the
        // attribute's level.
        a->priceCurve = Curve::Linear(0, c.value, 1, c.value);
        EXPECT_EQ(a->CalculatePriceToUpgrade(), c.price) << c.value;
    }
}

TEST_F(HudTest, FreshAttributeShowsLevelOneAndTheCurveAtZero) {
    struct Case { const char* lvl; const char* price; GameAttribute* a; };
    const Case cases[] = {{"SizeLevelText", "SizePriceText", core->sizeAttribute},
                          {"SpeedLevelText", "SpeedPriceText", core->speedAttribute},
                          {"StrengthLevelText", "StrengthPriceText", core->strengthAttribute}};
    for (const Case& c : cases) {
        // Levels are counted from 0 but shown from 1, so a fresh attribute reads lvl.1 while its
        // price is taken from the curve at 0.
        EXPECT_EQ(TextOf(c.lvl), "lvl.1");
        EXPECT_EQ(TextOf(c.price), std::to_string(c.a->CalculatePriceToUpgrade()));
        EXPECT_EQ(c.a->CalculatePriceToUpgrade(),
                  static_cast<int>(std::nearbyint(c.a->priceCurve.Evaluate(0))));
    }
}

TEST_F(HudTest, ButtonAndMarkerFollowTheWallet) {
    SizeCurve(core->sizeAttribute);
    struct Case { int money; bool on; };
    // At level 3 the price is 100, and having exactly the price is enough. The order switches the
    // button on and off repeatedly, so a state left over from the previous case would fail.
    const Case cases[] = {{99, false}, {100, true}, {0, false}, {150, true}};
    Button* button = core->sizeAttribute->upgrade_button;
    for (const Case& c : cases) {
        core->SetMoneyAmount(c.money);
        rig.Frames(1);
        EXPECT_EQ(button->interactable, c.on) << c.money;
        EXPECT_EQ(rig.Shown("SizeUpgradeArrow"), c.on) << c.money;
    }
}

TEST_F(HudTest, PurchaseChargesThePriceBeforeTheRaiseAndStoresTheLevel) {
    GameAttribute* a = core->sizeAttribute;
    SizeCurve(a);
    core->SetMoneyAmount(100);
    int upgrades = 0;
    Subscription s = a->OnUpgrade.Subscribe([&] { upgrades++; });
    // The button takes its state from the wallet during a frame, so one has to pass before the tap
    // can land.
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("SizeUpgradeButton"));
    EXPECT_EQ(upgrades, 1);
    // The price at level 3, 100, is charged. Charging after the raise would have taken the 150 of
    // level 4 instead.
    EXPECT_EQ(core->moneyAmount(), 0);
    EXPECT_EQ(a->currentLvl, 4);
    EXPECT_EQ(rig.store.GetInt("Size"), 4);
    EXPECT_EQ(rig.store.GetInt("money"), 0);
    EXPECT_EQ(TextOf("SizePriceText"), "150");
    // Level 4 is shown as 5.
    EXPECT_EQ(TextOf("SizeLevelText"), "lvl.5");
    EXPECT_EQ(a->currentPrice, 150);
    auto texts = Live<SimpleTextPopup>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text->PlainText(), "Size +1");
    EXPECT_EQ(texts[0]->gameObject->transform.parent(), a->upgradePopupRoot);
    // Lets the button see the empty wallet before the second tap is tried.
    rig.Frames(1);
    EXPECT_FALSE(rig.Tap("SizeUpgradeButton")) << "0 coins: the button is off";
}

TEST_F(HudTest, TapWithoutThePriceBuysNothing) {
    GameAttribute* a = core->sizeAttribute;
    SizeCurve(a);
    // SizeCurve sets the level in memory, so the store gets the same level here to make an
    // unwanted save visible.
    rig.store.SetInt("Size", 3);
    core->SetMoneyAmount(99);
    // Calling the handler directly passes by the button's enabled state, so the refusal has to
    // come from the handler's own look at the wallet.
    a->OnButtonClick();  // a tap that reached the handler anyway
    EXPECT_EQ(core->moneyAmount(), 99);
    EXPECT_EQ(a->currentLvl, 3);
    EXPECT_EQ(rig.store.GetInt("Size"), 3);
    EXPECT_TRUE(Live<SimpleTextPopup>().empty());
}

TEST_F(HudTest, TapsInOneFrameNeverSpendCoinsTheWalletLacks) {
    struct Case { const char* first; const char* second; int money; int bought; int left; };
    // At a price of 100, 150 and 199 coins pay for one level and leave 50 and 99, while 200 pays
    // for two. The limit holds both for two taps on one button and for taps on two different ones.
    const Case cases[] = {
        {"SizeUpgradeButton", "SizeUpgradeButton", 150, 1, 50},
        {"SizeUpgradeButton", "SpeedUpgradeButton", 150, 1, 50},
        {"SpeedUpgradeButton", "StrengthUpgradeButton", 199, 1, 99},
        {"SizeUpgradeButton", "SpeedUpgradeButton", 200, 2, 0},
    };
    for (const Case& c : cases) {
        SetPrices(100, 100, 100);
        for (GameAttribute* a : {core->sizeAttribute, core->speedAttribute, core->strengthAttribute}) {
            a->currentLvl = 0;
            a->Save();
        }
        core->SetMoneyAmount(c.money);
        rig.Frames(1);
        // No frame runs between the taps, so the second button may still be enabled from before
        // the first purchase and the wallet itself has to stop the second one.
        rig.Tap(c.first);
        rig.Tap(c.second);
        // The three levels were reset to 0, so their sum is the number of purchases.
        const int levels = core->sizeAttribute->currentLvl + core->speedAttribute->currentLvl +
                           core->strengthAttribute->currentLvl;
        EXPECT_EQ(levels, c.bought) << c.first << " then " << c.second << " with " << c.money;
        EXPECT_EQ(core->moneyAmount(), c.left);
    }
}

TEST_F(HudTest, PressScalesOnlyAnAffordableButton) {
    SetPrices(100, 100, 100);
    auto* press = core->sizeAttribute->upgrade_button->gameObject->GetComponentInParent<UpgradeButtonController>();
    ASSERT_NE(press, nullptr);
    struct Case { int money; bool shrinks; };
    const Case cases[] = {{0, false}, {500, true}};
    for (const Case& c : cases) {
        core->SetMoneyAmount(c.money);
        rig.Frames(1);
        // Both cases start from the resting size, whatever the previous one left behind.
        press->upgradeButtonRect->transform.SetLocalScale(press->defSize);
        // The press event is raised directly, so it reaches the scaling code even when the button
        // is disabled. With 0 coins the size must stay exactly as it was.
        press->btn->OnPointerDown.Invoke();
        rig.Seconds(0.5);
        const float x = press->upgradeButtonRect->transform.localScale().x;
        if (c.shrinks) EXPECT_NEAR(x, press->pressedSize.x, 1e-3f);
        else EXPECT_FLOAT_EQ(x, press->defSize.x);
        press->btn->OnPointerUp.Invoke();
        rig.Seconds(0.5);
        EXPECT_NEAR(press->upgradeButtonRect->transform.localScale().x, press->defSize.x, 1e-3f);
    }
}

TEST_F(HudTest, HugePriceDebitsWithoutWrapping) {
    // 3.0e9 does not fit in an int, so the price stops at INT_MAX. The first purchase therefore
    // takes INT_MAX from INT_MAX and leaves 0; the second would take -5 below INT_MIN and stops
    // there.
    SetPrices(3.0e9f, 100, 100);
    core->SetMoneyAmount(INT_MAX);
    core->sizeAttribute->Lvlup();  // a purchase as designed does not look at the wallet
    EXPECT_EQ(core->moneyAmount(), 0);
    core->SetMoneyAmount(-5);
    core->sizeAttribute->Lvlup();
    EXPECT_EQ(core->moneyAmount(), INT_MIN) << "held at the bottom of the range, never wrapped to a fortune";
}

// The price is kept between frames: it must still follow every change of the level and of the curve,
// whether the curve is replaced, edited in place, grown or emptied.
TEST_F(HudTest, KeptPriceFollowsTheLevelAndTheCurve) {
    GameAttribute* a = core->sizeAttribute;
    struct Step { const char* what; std::function<void()> change; };
    // The steps build on one another, so their order matters. The level goes up to 4 before the
    // keys are edited: at level 0 the curve sits on its first key, and neither the second key's
    // value nor the first key's tangent would move the price. The first two steps give 10 and then
    // 10 + 4 x 10 = 50.
    const Step steps[] = {
        {"a new curve", [&] { a->priceCurve = Curve::Linear(0, 10, 10, 110); }},
        {"a level up", [&] { a->currentLvl = 4; }},
        {"a key's value edited in place", [&] { a->priceCurve.keys[1].value = 1010; }},
        {"a key's tangent edited in place", [&] { a->priceCurve.keys[0].outTangent = 300; }},
        {"a key added", [&] { a->priceCurve.AddKey({5, 2000, 0, 0}); }},
        {"a level down", [&] { a->currentLvl = 2; }},
        {"the curve emptied", [&] { a->priceCurve.keys.clear(); }},
        {"a curve again", [&] { a->priceCurve = Curve::Linear(0, 7, 1, 7); }},
    };
    int last = a->CalculatePriceToUpgrade();
    for (const Step& s : steps) {
        s.change();
        // Worked out straight from the curve, as the reference for the kept price. Asking twice
        // covers both the call that has to notice the change and the one after it.
        const int fresh = a->PriceFromCurve();
        EXPECT_EQ(a->CalculatePriceToUpgrade(), fresh) << s.what;
        EXPECT_EQ(a->CalculatePriceToUpgrade(), fresh) << s.what << ", asked again";
        // Guards the test itself: a step that left the price alone could not reveal a stale one.
        EXPECT_NE(fresh, last) << s.what << " should have changed the price";
        last = fresh;
    }
}
