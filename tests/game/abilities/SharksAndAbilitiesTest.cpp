// The ability charge cycle, the rush, the roster's stored choice and the shark shop, on the real game
// scene with an in-memory save.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTestRig.h"
#include "game/hud/HudTestFixture.h"
#include "game/abilities/AbilityButtonController.h"
#include "game/abilities/AbilityChargeWindow.h"
#include "game/abilities/SharkShopUI.h"
#include "game/abilities/SharksManager.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/abilities/SnakeRushController.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/ui/GameWindowObject.h"

namespace {
// How many lines logged while `log` lived hold `part`.
int Count(const LogCapture& log, const std::string& part) {
    // Counts lines, not occurrences: a line holding `part` twice adds one. The cast turns the
    // iterator difference type into the plain int the tests compare with.
    return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// The pointers below are borrowed from the running scene and are valid only until the next
// Restart, which fetches them again. A test that copies one of them, or a pointer reached through
// one, must not use that copy after a Restart.
class SharksTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    SnakeRushController* rush = nullptr;

    // Runs even when an ASSERT ended the test body early, so the engine is shut down before the
    // next test builds its own rig.
    void TearDown() override { rig.engine.Shutdown(); }
    void Start() {
        rig.StartGame(kGameScene);
        Pick();
    }
    // Loads the scene again over the same store, so whatever a test has saved is what the new
    // scene starts from.
    void Restart() {
        rig.Restart(kGameScene);
        Pick();
    }
    // Returns nothing because ASSERT macros need a void function; the results go into the members
    // instead. The checks run in order, so `core` is known to be set before it is followed.
    void Pick() {
        core = GameCore::instance;
        ASSERT_NE(core, nullptr);
        rush = core->snakeRushController;
        ASSERT_NE(rush, nullptr);
        ASSERT_NE(core->sharksManager, nullptr);
        ASSERT_NE(core->sharkShopUI, nullptr);
    }
    // Plays the hammerhead, which carries the rush.
    void PlayHammerhead() {
        // "Shark-" plus the id is the stored owned flag, 1 for owned; the buying test reads the
        // same key back.
        rig.store.SetInt("Shark-1", 1);
        // SelectShark takes effect at once, unlike SwitchShark, which plays a change lasting about
        // a second. One frame is then enough before the rush is checked.
        core->sharksManager->SelectShark(SnakeIDsEnum::HammerShark);
        rig.Frames(1);
        ASSERT_TRUE(rush->bActivated);
    }
};

TEST_F(SharksTest, RushDrainsWhileOnThenRechargesByItselfAndTheOfferChargesAtOnce) {
    Start();
    PlayHammerhead();
    const float full = rush->maxSeconds;
    // The next step uses up one second of charge and expects some to be left, so a full charge of
    // a second or less would make the figures below meaningless.
    ASSERT_GT(full, 1.0f);
    ASSERT_TRUE(rig.Tap("SnakeRushButton"));
    EXPECT_TRUE(rush->bActive);
    rig.Seconds(1);
    // One second of rush costs one second of charge. With a full charge of 8, 7 are left and the
    // fill reads 7 / 8 = 0.875; the tolerance covers the frame steps.
    EXPECT_NEAR(rush->seconds, full - 1, 0.05f);
    EXPECT_NEAR(rush->abilityButtonController->fillUpImg->fillAmount, (full - 1) / full, 0.02f);

    // Drained to the end: it switches itself off, shows the empty cover and starts a recharge.
    rig.Seconds(full);
    EXPECT_FALSE(rush->bActive);
    EXPECT_TRUE(rush->bEmpty);
    EXPECT_TRUE(rush->bRecharing);
    EXPECT_TRUE(rig.Shown("SnakeRushEmpty"));
    EXPECT_FLOAT_EQ(rig.store.GetFloat("SnakeRushAmount"), 0.0f);
    EXPECT_FALSE(core->playerController->bRush);
    // The recharge began about a second ago, when the charge ran out.
    const float halfway = rush->timeToRecharge * 0.5f;
    rig.Seconds(halfway - 1);
    // The charge itself is still empty here: during a recharge the fill shows how much of the
    // recharge time has passed. With 45 seconds to recharge, 1 + 21.5 seconds have gone by, which
    // is half.
    EXPECT_NEAR(rush->abilityButtonController->fillUpImg->fillAmount, 0.5f, 0.01f);
    // The extra tenth carries the clock past the end of the recharge, since the moment it began is
    // known only to within a frame or so.
    rig.Seconds(halfway + 0.1);
    EXPECT_FALSE(rush->bEmpty);
    EXPECT_FLOAT_EQ(rush->seconds, full);
    EXPECT_FALSE(rig.Shown("SnakeRushEmpty"));

    // Empty again, then the charge window's offer fills it in the same call, through the dispatcher.
    rush->seconds = 0;
    // Writing the field only sets the scene; the rush notices the empty charge in its own update,
    // so frames must run before `bEmpty` is read.
    rig.Frames(2);
    ASSERT_TRUE(rush->bEmpty);
    std::string error;
    ASSERT_TRUE(rig.scene().System<UiSystem>().Tap("SnakeRushEmptyButton", error)) << error;
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Shown("AbilityChargeFreeButton"));  // the first charge (the recharge) was already taken
    ASSERT_TRUE(rig.Tap("AbilityChargeOfferButton"));
    EXPECT_FALSE(rush->bEmpty);
    // The offer must end the running recharge as well as fill the charge, or the two states would
    // contradict each other.
    EXPECT_FALSE(rush->bRecharing);
    EXPECT_FLOAT_EQ(rush->seconds, full);
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Shown("AbilityChargeWindow"));
}

TEST_F(SharksTest, TheRimMarkerRunsClockwiseFromTheTopAndHoldsDuringARecharge) {
    Start();
    PlayHammerhead();
    AbilityButtonController* button = rush->abilityButtonController;
    auto* marker = button->sinCosPoint->GetComponent<RectTransform>();
    const float r = button->radius;
    struct Case {
        float share;
        glm::vec2 at;  // screen y grows downward
    };
    // The angle is the share of a full turn, so x = r sin and y = -r cos: a share of 0.25 gives
    // (r, 0), the right edge. The last row goes over a full charge and must be held at 1, back at
    // the top; unclamped, 1.5 turns would end at the bottom, (0, r).
    const Case cases[] = {{0, {0, -r}}, {0.25f, {r, 0}}, {0.5f, {0, r}}, {0.75f, {-r, 0}}, {1.5f, {0, -r}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        button->SetChargeAmount(c.share);
        EXPECT_NEAR(marker->anchoredPosition.x, c.at.x, 0.01f);
        EXPECT_NEAR(marker->anchoredPosition.y, c.at.y, 0.01f);
        EXPECT_FLOAT_EQ(button->fillUpImg->fillAmount, std::min(c.share, 1.0f));
    }
    rush->seconds = rush->maxSeconds * 0.25f;
    // This time the share comes from the rush's own seconds, so a frame has to pass before the
    // button shows it. A quarter charge lands where the 0.25 row above does.
    rig.Frames(1);
    const glm::vec2 quarter = marker->anchoredPosition;
    EXPECT_NEAR(quarter.x, r, 0.5f);
    rush->seconds = 0;
    rig.Seconds(rush->timeToRecharge * 0.5f);
    ASSERT_TRUE(rush->bRecharing);
    // Compared exactly, because the marker must not be moved at all, not merely stay close.
    EXPECT_EQ(marker->anchoredPosition, quarter);  // the fill shows the recharge, the marker stays
    // Half the recharge time has passed, so the fill should be near 0.5; the margin allows for the
    // frame in which the recharge starts.
    EXPECT_GT(button->fillUpImg->fillAmount, 0.4f);
}

TEST_F(SharksTest, TheFirstChargeIsFreeAndStoresItsFlag) {
    Start();
    PlayHammerhead();
    rush->seconds = 0;
    rig.Frames(2);
    ASSERT_TRUE(rig.Tap("SnakeRushEmptyButton"));
    rig.Seconds(0.5);
    // The shown text is checked against the line built from the window's own tag table and the
    // rush's tags, so rewording a tag in the content does not break the test.
    EXPECT_EQ(rush->abilityWindow->TagsLine(&rush->abilityWindow->tagsDataBase, rush->tags),
              rig.scene().System<UiSystem>().Find("AbilityChargeTagsText")->GetComponent<Text>()->text);
    EXPECT_TRUE(rig.Shown("AbilityChargeTimer"));
    ASSERT_TRUE(rig.Tap("AbilityChargeFreeButton"));
    // Nothing has been recharged before in this save, so the free button is on offer; taking it
    // stores the flag that marks the first charge as used.
    EXPECT_EQ(rig.store.GetInt("bFirstSnakerush"), 1);
    EXPECT_FLOAT_EQ(rush->seconds, rush->maxSeconds);
}

TEST_F(SharksTest, RushDoublesTheForwardSpeedAndOffRestoresItExactly) {
    Start();
    PlayHammerhead();
    PlayerController* player = core->playerController;
    // Read before the rush starts, as the base the widened view is compared with.
    const float fov = player->cam->fieldOfView;
    rush->OnActiveButtonClick();
    rig.Seconds(0.5);
    EXPECT_TRUE(player->bRush);
    EXPECT_FLOAT_EQ(player->pointerSpeedMultiplier, 2.0f);
    EXPECT_GT(player->cam->fieldOfView, fov + 1);
    EXPECT_TRUE(rig.scene().Find("SharkTrail1")->activeSelf());
    // The same click toggles: the first call switched the rush on, this one switches it off, and
    // the next one below switches it on again.
    rush->OnActiveButtonClick();
    EXPECT_FALSE(player->bRush);
    // An exact compare on purpose: switching off must put back 1 itself, with no rounding left
    // over to build up over many rushes. No frame runs in between, so the click has to do it
    // directly.
    EXPECT_EQ(player->pointerSpeedMultiplier, 1.0f);
    EXPECT_FALSE(rig.scene().Find("SharkTrail1")->activeSelf());
    // A shark change ends a running rush too.
    rush->OnActiveButtonClick();
    core->sharksManager->SelectShark(SnakeIDsEnum::WhiteShark);
    EXPECT_FALSE(rush->bActive);
    // The white shark carries no rush, so the ability is not just switched off but no longer
    // available.
    EXPECT_FALSE(rush->bActivated);
    EXPECT_EQ(player->pointerSpeedMultiplier, 1.0f);
    EXPECT_FALSE(rig.Shown("SnakeRushAbility"));
}

TEST_F(SharksTest, AnAbilityWithNoFullChargeShowsEmptyAndNeverSwitchesOn) {
    Start();
    PlayHammerhead();
    // Must be alive before the steps below, as it holds only the lines logged during its lifetime.
    LogCapture warnings;
    rush->maxSeconds = 0;
    // Run again by hand so that the start-up path also meets a full charge of 0.
    rush->Wake();
    rig.Frames(3);
    rush->OnActiveButtonClick();
    rig.Frames(3);
    EXPECT_FALSE(rush->bActive);
    EXPECT_FLOAT_EQ(rush->abilityButtonController->fillUpImg->fillAmount, 0.0f);
    // Dividing 0 seconds by a full charge of 0 would give NaN, which fails a float compare; the
    // share has to come out as 0.
    EXPECT_FLOAT_EQ(rush->ChargeShare(), 0.0f);
    // One click, one warning: the frames before and after it must not repeat the message.
    EXPECT_EQ(Count(warnings, "cannot be switched on"), 1);
}

TEST_F(SharksTest, TheSelectionHoldsOverARestartAndAStrangeOneFallsBackToTheWhiteShark) {
    Start();
    EXPECT_EQ(core->sharkID, 0);
    rig.store.SetInt("Shark-3", 1);
    rig.store.SetInt("Shark-1", 1);
    core->sharksManager->SwitchShark(SnakeIDsEnum::HammerShark);
    // The second request is dropped, not queued: after the running switch has ended the shark is
    // still number 1.
    core->sharksManager->SwitchShark(SnakeIDsEnum::Megalodon);  // lost: a switch is running
    rig.Seconds(0.3);
    // The old model still sinks, already with the new shark's buttons.
    EXPECT_TRUE(rig.scene().Find("SharkModel0")->activeSelf());
    EXPECT_FALSE(rig.scene().Find("SharkModel1")->activeSelf());
    EXPECT_TRUE(rig.Shown("SnakeRushAbility"));
    // The id changes later in the switch than the buttons do, so for a while the two belong to
    // different sharks.
    EXPECT_EQ(core->sharkID, 0);
    rig.Seconds(0.8);
    EXPECT_EQ(core->sharkID, 1);
    // While this is set a new switch is ignored, so it must be clear before the whale shark is
    // asked for below.
    EXPECT_FALSE(core->sharksManager->bExe);
    core->sharksManager->SwitchShark(SnakeIDsEnum::WhaleShark);
    rig.Seconds(1.1);
    EXPECT_FALSE(rig.Shown("SnakeRushAbility"));  // the whale shark carries no rush
    EXPECT_EQ(core->sharkID, 3);
    EXPECT_EQ(rig.store.GetInt("SharkSelectedID"), 3);
    Restart();
    EXPECT_EQ(core->sharksManager->currentSharkID, 3);
    EXPECT_EQ(core->sharkID, 3);
    EXPECT_TRUE(rig.scene().Find("SharkModel3")->activeSelf());

    // Valid ids run from 0 to 6, so 7 is the first one past the end; -2 covers the negative side.
    for (int stored : {7, -2, 1000}) {
        SCOPED_TRACE(stored);
        rig.store.SetInt("SharkSelectedID", stored);
        // Declared inside the loop and before Restart: the warning comes while the scene loads,
        // and a new capture per value keeps the count at 1.
        LogCapture warnings;
        Restart();
        EXPECT_EQ(core->sharksManager->currentSharkID, 0);
        EXPECT_EQ(core->sharkID, 0);
        // The fallback is also written back to the store, so the next start reads a valid choice.
        EXPECT_EQ(rig.store.GetInt("SharkSelectedID"), 0);
        EXPECT_EQ(Count(warnings, "SharkSelectedID"), 1);
    }
}

// One row of the buying table: the wallet, level and ownership to set up, and the answer expected
// for that shark. `comingSoon` is not set up but checked against the loaded content.
struct BuyCase {
    const char* name;
    int gems, level;  // level index (shown as one more)
    int shark;
    bool owned, comingSoon;
    ShopRefusal want;
};

TEST_F(SharksTest, BuyingRefusesWhatCannotBeBoughtWhateverTheButtonsShowed) {
    // Hammerhead: 40 gems from level 3 shown (index 2).
    const BuyCase cases[] = {
        {"not enough gems", 39, 2, 1, false, false, ShopRefusal::NotEnoughGems},
        {"level too low", 500, 1, 1, false, false, ShopRefusal::LevelTooLow},
        {"coming soon", 5000, 50, 6, false, true, ShopRefusal::ComingSoon},
        {"already owned", 500, 10, 1, true, false, ShopRefusal::AlreadyOwned},
        {"exactly the price", 40, 2, 1, false, false, ShopRefusal::Buyable},
    };
    Start();
    SharkShopUI* shop = core->sharkShopUI;
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store and mostly the same shark, so ownership left by an earlier row
        // must go. Without this the last row would find the hammerhead already owned.
        rig.store.DeleteKey("Shark-" + std::to_string(c.shark));
        if (c.owned) rig.store.SetInt("Shark-" + std::to_string(c.shark), 1);
        core->SetDiamondAmount(c.gems);
        core->levelManager->SetLevel(c.level);
        const SharkData* rec = core->sharksManager->snakeDataBase.GetSnakeData(c.shark);
        ASSERT_NE(rec, nullptr);
        ASSERT_EQ(rec->bComingSoon, c.comingSoon);
        // The limits are inclusive. 39 gems against a price of 40 and level index 1 against 2 each
        // miss by one, while 40 gems at index 2 meet both exactly and may buy.
        EXPECT_EQ(shop->Refusal(*rec), c.want);
        // Tapped through, as a quick double tap would: only a buyable shark costs anything.
        shop->OpenWindow();
        // Puts the wanted shark on show whatever the window chose on opening; SetItem then
        // refreshes the window for it.
        shop->currentID = c.shark;
        shop->SetItem();
        shop->OnSelectButtonClick();
        shop->OnSelectButtonClick();
        const bool bought = c.want == ShopRefusal::Buyable;
        EXPECT_EQ(core->diamondAmount(), bought ? c.gems - rec->price : c.gems);
        // Catches a second charge by the second click: 40 - 40 leaves 0, and paying again would
        // give -40.
        EXPECT_GE(core->diamondAmount(), 0);
        EXPECT_EQ(rig.store.GetInt("Shark-" + std::to_string(c.shark)), bought || c.owned ? 1 : 0);
        // Long enough for the window to finish opening, and closing after a purchase, before the
        // next row opens it again.
        rig.Seconds(1.2);
        // Bought while the window was still opening: the shop closes once it has opened.
        if (bought) {
            EXPECT_FALSE(shop->mainWindow->mainWindow->activeSelf());
        }
    }
}

TEST_F(SharksTest, TheShopShowsLockedComingSoonAndOwnedSharks) {
    Start();
    SharkShopUI* shop = core->sharkShopUI;
    core->SetDiamondAmount(100);
    ASSERT_TRUE(rig.Tap("SharkShopButton"));
    rig.Seconds(0.5);
    // The first shark not owned whose price the gems cover, though the level is short.
    EXPECT_EQ(shop->currentID, 1);
    EXPECT_TRUE(rig.Shown("SharkShopLocker"));
    EXPECT_TRUE(rig.Shown("SharkShopLevelText"));
    // Levels are stored from 0 and shown from 1, so the required index 2 reads as 3.
    EXPECT_EQ(shop->levelRequireText->text, "Level 3 required");
    EXPECT_FALSE(shop->buyButton->interactable);
    EXPECT_EQ(shop->sharkParamsText->text, "+10% earnings +5% speed +2.5% strength");
    EXPECT_TRUE(rig.Shown("SharkShopAbilitySnakeRushHidden"));
    ASSERT_TRUE(rig.Tap("SharkShopPrevButton"));
    ASSERT_TRUE(rig.Tap("SharkShopPrevButton"));  // past the first: the last, coming soon
    EXPECT_EQ(shop->currentID, 6);
    EXPECT_FALSE(rig.Shown("SharkShopBuyButton"));
    EXPECT_FALSE(rig.Shown("SharkShopSelectButton"));
    EXPECT_TRUE(rig.Shown("SharkShopComingSoonText"));
    ASSERT_TRUE(rig.Tap("SharkShopNextButton"));
    // The list wraps both ways: from 1 two steps back went through 0 to 6, and one step forward
    // from 6 returns to 0.
    EXPECT_EQ(shop->currentID, 0);
    EXPECT_TRUE(rig.Shown("SharkShopSelectButton"));
    EXPECT_FALSE(rig.Shown("SharkShopLocker"));
}

TEST(SharkShopTextTest, FiguresReadInTheirShortestFormWithoutExponents) {
    struct Case {
        int earnings;
        float speed, strength;
        const char* want;
    };
    // The last row catches the usual formatting slips: `%g` would print 1000000 as 1e+06, and
    // std::to_string would print 0.1 as 0.100000.
    const Case cases[] = {
        {10, 5, 2.5f, "+10% earnings +5% speed +2.5% strength"},
        {20, 10, 100, "+20% earnings +10% speed +100% strength"},
        {0, 0.25f, 12.5f, "+0% earnings +0.25% speed +12.5% strength"},
        {75, 1000000, 0.1f, "+75% earnings +1000000% speed +0.1% strength"},
    };
    for (const Case& c : cases) {
        SharkData s;
        s.earnings = c.earnings;
        s.speed = c.speed;
        s.strength = c.strength;
        EXPECT_EQ(SharkShopUI::ParamsLine(s), c.want);
    }
}

TEST(SharkChargeWindowTextTest, TagsAndCountdownReadAsTheWindowShowsThem) {
    SnakeAbilityTagsDataBase tags;
    // Switchable is left out of the table on purpose, for the lookup that finds no text.
    tags.abilityTagsData = {{SnakeAbilitiesTags::Rechargeable, "A"}, {SnakeAbilitiesTags::DmgBosses, "B"}};
    EXPECT_EQ(AbilityChargeWindow::TagsLine(&tags, {SnakeAbilitiesTags::Rechargeable, SnakeAbilitiesTags::DmgBosses}), "|A|, |B|");
    EXPECT_EQ(AbilityChargeWindow::TagsLine(&tags, {}), "");
    EXPECT_EQ(AbilityChargeWindow::TagsLine(&tags, {SnakeAbilitiesTags::Switchable}), "||");  // a tag with no text
    EXPECT_EQ(AbilityChargeWindow::RechargeLine(75.4f), "Recharging: 01:15");
    // 3659.9 seconds are cut to 3659, which is 60 minutes and 59 seconds; the minutes wrap at 60
    // to 00. Rounding up instead of cutting would show 01:00.
    EXPECT_EQ(AbilityChargeWindow::RechargeLine(3600 + 59.9f), "Recharging: 00:59");  // hours dropped
    // A time below zero is held at zero rather than shown with a minus sign.
    EXPECT_EQ(AbilityChargeWindow::RechargeLine(-2), "Recharging: 00:00");
}

TEST(SharkContentTest, EmptyListsAreReportedWithTheirFieldAtLoad) {
    using nlohmann::json;
    // A valid pair of documents; each failing case replaces just one of them, so the error can
    // only come from that one. The shark's own empty `abilities` list is allowed, as the last
    // check shows.
    const json sharks = json::parse(R"({"sharks": [{"sharkName": "W", "price": 0, "snakeID": 0, "abilities": [],
        "earnings": 0, "speed": 0, "strength": 0, "lvlRequire": 1}]})");
    const json abilities = json::parse(R"({"abilities": [{"abilityType": "SnakeRush", "abilityName": "Rush",
        "abilityDesc": "d", "maxSeconds": 8, "timeToRecharge": 45, "reward": "Snakerush"}]})");
    struct Case {
        json sharks, abilities;
        const char* field;
    };
    // A missing list and an empty one are told apart by their messages, and both make the load
    // fail.
    const Case cases[] = {
        {json::parse(R"({"sharks": []})"), abilities, "'sharks' is empty"},
        {sharks, json::parse(R"({"abilities": []})"), "'abilities' is empty"},
        {json::parse(R"({})"), abilities, "'sharks' must be a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // New for each case, so neither content nor an error text carries over from the case
        // before.
        SharkContent out;
        std::string error;
        EXPECT_FALSE(ReadSharkContent(c.sharks, "sharks.json", c.abilities, "abilities.json", out, error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    SharkContent out;
    std::string error;
    // The untouched pair must load, which proves the refusals above come from the replaced list
    // and not from a mistake in the sample data.
    EXPECT_TRUE(ReadSharkContent(sharks, "sharks.json", abilities, "abilities.json", out, error)) << error;
    EXPECT_EQ(out.snakeDataBase.sharks.size(), 1u);
}
}  // namespace
