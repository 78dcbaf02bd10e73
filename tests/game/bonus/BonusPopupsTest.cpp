// The bonus popups: their turns, their ten seconds, the VIP coins paid once, the sharknado's window.
#include <climits>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/bonus/BonusPopupFixture.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/LevelManager.h"

namespace {
// The pairs sit on both sides of the threshold: level 15 refuses even on a draw of 0, level 16
// accepts 0 but still refuses 1.
TEST(BonusPopupPick, VipOnlyFromLevelSixteenOnADrawOfZero) {
    const struct {
        int level, r;
        bool vip;
    } cases[] = {{0, 0, false}, {0, 1, false}, {15, 0, false}, {15, 1, false}, {16, 0, true}, {16, 1, false}, {80, 0, true}, {80, 1, false}};
    for (const auto& c : cases) EXPECT_EQ(PopupBonusManager::PicksVip(c.level, c.r), c.vip) << "level " << c.level << " r " << c.r;
}

TEST(BonusPopupPick, VipAmountIsFiveDearestUpgradesHeldAtTheWalletCap) {
    // 137 gives 5 * 137 = 685, and a negative price gives 0. 424000000 gives 2120000000, which
    // still fits an int and is paid in full; 429496730 gives 2147483650, three above INT_MAX, so
    // the product must not be worked out in 32 bits before it is held at the cap.
    const struct {
        int price, amount;
    } cases[] = {{0, 0}, {-40, 0}, {137, 685}, {429496730, GameCore::kMoneyCap}, {INT_MAX, GameCore::kMoneyCap}, {424000000, 2120000000}};
    for (const auto& c : cases) EXPECT_EQ(VIPBonusController::BonusAmount(c.price), c.amount) << "price " << c.price;
}

TEST_F(BonusPopupTest, TurnsComeShowBonusTimeApartAndVipOnlyFromLevelSixteen) {
    rotation->showBonusTime = 2;
    for (int level : {5, 20}) {
        core->levelManager->SetLevel(level);
        int vips = 0, nados = 0;
        for (int turn = 0; turn < 24; turn++) {
            // The rotation may already have counted up to 0.2 s since the last popup lapsed.
            // Without this reset 0.2 + 1.9 s would pass the 2 s limit and the check for an early
            // popup would fail.
            rotation->timer = 0;
            rig.Seconds(1.9);
            ASSERT_FALSE(rotation->bShow) << "not before showBonusTime";
            rig.Seconds(0.2);
            ASSERT_TRUE(rotation->bShow);
            // Comparing the two flags for inequality fails both when neither popup is up and when
            // both are.
            ASSERT_NE(vip->bShow, offer->bShow) << "exactly one popup is up";
            vips += vip->bShow ? 1 : 0;
            nados += offer->bShow ? 1 : 0;
            // Each lapses unpressed after its ten seconds, which sends the rotation back to waiting.
            rig.Seconds(9.8);
            ASSERT_TRUE(vip->bShow || offer->bShow);
            rig.Seconds(0.3);
            ASSERT_FALSE(vip->bShow || offer->bShow);
            ASSERT_FALSE(rotation->bShow);
            EXPECT_FALSE(rig.Shown("VIPBonusButtonSlot") || rig.Shown("SharknadoOfferButtonSlot"));
        }
        // The draw is random, so the test asks for more than three of each kind in 24 turns, not
        // for an exact split.
        if (level < PopupBonusManager::kVipFromLevel) EXPECT_EQ(vips, 0) << "below level 16 only the sharknado";
        else EXPECT_TRUE(vips > 3 && nados > 3) << vips << " VIP and " << nados << " sharknado offers";
    }
}

TEST_F(BonusPopupTest, OpenWindowHoldsTheTurnAndAmountIsTakenWhenItOpens) {
    core->levelManager->SetLevel(20);
    rotation->showBonusTime = 1;
    // The test activates the popup itself, so it also has to mark the turn as taken, or the
    // rotation would go on counting towards a popup of its own.
    rotation->bShow = true;
    vip->Activate();
    rig.Frames(1);
    core->sizeAttribute->currentLvl = 30;  // dearer while the popup is up
    // Worked out after the level change, so an amount fixed when the popup was activated would not
    // match.
    const int amount = VIPBonusController::BonusAmount(core->GetHighUpgrageAttributePrice());
    ASSERT_TRUE(rig.Tap("VIPBonusButton"));
    EXPECT_EQ(vip->moneyBonusAmount, amount);
    EXPECT_EQ(vip->moneyBonusAmountText->text, std::to_string(amount));
    // Far longer than the popup's ten seconds and the 1 s rotation interval together, so neither a
    // lapse nor a new turn can hide behind a short wait.
    rig.Seconds(25);
    EXPECT_TRUE(rig.Shown("VIPWindow")) << "the window waits for the player";
    EXPECT_TRUE(rotation->bShow);
    EXPECT_FALSE(offer->bShow) << "no second popup while the window is open";
    ASSERT_TRUE(rig.Tap("VIPCloseButton"));
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Shown("VIPWindow"));
    EXPECT_FALSE(rotation->bShow);
    EXPECT_EQ(vip->paid, 0) << "closing pays nothing";
}

// After the take, the test tries the reward through the ads manager, calls the payment directly
// and closes the window. The wallet may grow by the shown amount just once, while a new showing
// opens the way for a second payment.
TEST_F(BonusPopupTest, VipPaysTheShownCoinsOnceWhateverTheTaps) {
    core->strengthAttribute->currentLvl = 12;
    const int before = core->moneyAmount();
    rotation->bShow = true;
    vip->Activate();
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("VIPBonusButton"));
    const int amount = vip->moneyBonusAmount;
    ASSERT_GT(amount, 12);
    rig.Seconds(0.5);
    ASSERT_TRUE(rig.Tap("VIPTakeButton"));
    EXPECT_FALSE(rotation->bShow) << "taken: the next popup may come";
    EXPECT_FALSE(vip->bWork);
    // Captured from here on, so the count below covers the attempts made after the payment: two
    // grants, two log lines.
    preytest::LogLines log;
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::VIPBonus);  // a late grant
    vip->GivePlayerVIPBonusReward();
    vip->CloseWindow();
    rig.Seconds(4);  // the burst lands
    EXPECT_EQ(core->moneyAmount(), before + amount);
    EXPECT_EQ(vip->paid, 1);
    EXPECT_EQ(log.Count("VIP bonus: no bonus window is open"), 2);
    EXPECT_FALSE(rig.Shown("VIPWindow"));

    // The next showing pays again.
    rotation->bShow = true;
    vip->Activate();
    rig.Frames(1);
    ASSERT_TRUE(rig.Tap("VIPBonusButton"));
    GameAdsManager::instance->ShowRewardVideo(GameAdsManager::Reward::VIPBonus);
    rig.Seconds(4);
    // No upgrade level has changed in between, so the second showing is worth the same amount.
    EXPECT_EQ(core->moneyAmount(), before + 2 * amount);
}

// The fight frees the rotation in both halves, but the two popups react differently: the sharknado
// offer disappears at once, while the VIP popup stays activated and keeps counting.
TEST_F(BonusPopupTest, MiniBossFightWithdrawsTheSharknadoOfferButNotTheVipCountdown) {
    rotation->bShow = true;
    offer->Activate();
    rig.Frames(1);
    player->currentState = SharkState::MiniBossFight;
    rig.Frames(1);
    EXPECT_FALSE(offer->bShow);
    EXPECT_FALSE(rig.Shown("SharknadoOfferButtonSlot"));
    EXPECT_FALSE(rotation->bShow);

    rotation->bShow = true;
    vip->Activate();
    rig.Seconds(1);
    EXPECT_FALSE(rotation->bShow) << "the rotation counts again during the fight";
    EXPECT_TRUE(vip->bActivated) << "the VIP popup keeps its own ten seconds";
    // timerToPress counts up from zero, so one second of frames leaves it near 1.
    EXPECT_NEAR(vip->timerToPress, 1, 0.02);
    player->currentState = SharkState::Default;
}

// The first window is closed without a take, so the missing free button in the second one shows
// that being displayed is enough to spend the free go.
TEST_F(BonusPopupTest, FirstSharknadoWindowIsFreeThenTheOfferSpins) {
    // An assert that fails inside the lambda returns from the lambda alone, and the test body
    // carries on.
    auto openWindow = [this] {
        rotation->bShow = true;
        offer->Activate();
        rig.Frames(1);
        ASSERT_TRUE(rig.Tap("SharknadoOfferButton"));
        rig.Seconds(0.5);
    };
    openWindow();
    EXPECT_TRUE(rig.Shown("SharknadoFreeButton"));
    EXPECT_FALSE(rig.Shown("SharknadoTakeButton"));
    EXPECT_EQ(rig.store.GetInt("bFirstSnakenado"), 1) << "the free take is used up by showing it";
    ASSERT_TRUE(rig.Tap("SharknadoCloseButton"));
    rig.Seconds(0.5);
    EXPECT_FALSE(rotation->bShow);
    EXPECT_EQ(player->currentState, SharkState::Default);

    openWindow();
    EXPECT_FALSE(rig.Shown("SharknadoFreeButton"));
    ASSERT_TRUE(rig.Tap("SharknadoTakeButton"));
    EXPECT_TRUE(offer->bSharknadoActive);
    EXPECT_EQ(player->currentState, SharkState::Sharknado);
    EXPECT_TRUE(rotation->bShow) << "the turn lasts until the sharknado ends";
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Shown("SharknadoWindow"));
    EXPECT_TRUE(rig.Shown("SharknadoTimer"));
    // With the half second above, 20.5 s have passed since the take, enough for the sharknado to
    // end, give the shark back its default state and release the turn.
    rig.Seconds(20);
    EXPECT_FALSE(offer->bSharknadoActive);
    EXPECT_EQ(player->currentState, SharkState::Default);
    EXPECT_FALSE(rotation->bShow);
    EXPECT_FALSE(rig.Shown("SharknadoTimer"));
}
}  // namespace

namespace {
// The take comes two frames after the popup is tapped, so the closing has to win over an opening
// that is still in progress.
TEST_F(BonusPopupTest, AWindowTakenWhileStillOpeningEndsUpClosed) {
    const struct {
        const char* popup;
        const char* take;
        const char* window;
    } cases[] = {{"VIPBonusButton", "VIPTakeButton", "VIPWindow"}, {"SharknadoOfferButton", "SharknadoFreeButton", "SharknadoWindow"}};
    // The sharknado case relies on this being the first such window of the save, since its free
    // button is not shown again later.
    for (const auto& c : cases) {
        rotation->bShow = true;
        // Wrapped in a std::string so that the text is compared; two char pointers would compare
        // addresses.
        if (std::string(c.popup) == "VIPBonusButton") vip->Activate();
        else offer->Activate();
        rig.Frames(1);
        ASSERT_TRUE(rig.Tap(c.popup)) << c.popup;
        rig.Frames(2);  // the window is still growing
        ASSERT_TRUE(rig.Tap(c.take)) << c.take;
        rig.Seconds(1);
        EXPECT_FALSE(rig.Shown(c.window)) << c.window << " stayed open after it paid";
        rig.Seconds(20.5);  // past any sharknado the take started
    }
}
}  // namespace
