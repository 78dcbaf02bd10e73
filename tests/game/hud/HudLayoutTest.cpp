/*
 * Checks the names and wiring that let code and tests find HUD widgets through UiSystem::Find.
 * Names are counted over the scene's objects, once in the full game scene and once for popups in
 * the smaller HUD scene. The last test compares the owners' pointers with the widgets found by
 * name.
 */
#include <set>

#include "engine/ui/Button.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/hud/HudTestFixture.h"

// The HUD inside the real game scene, world and all.
TEST(HudInGameTest, EveryNamedWidgetExistsOnce) {
    GameTestRig rig;
    rig.StartGame(kGameScene);
    const char* names[] = {"CoinCounter", "GemCounter", "LevelText", "LevelBar", "LevelUpButton", "LevelUpWindow",
                           "LevelUpCollectButton", "LevelUpFreeCollectButton", "LevelUpCloseButton",
                           "LevelUpBonusText", "SizeUpgradeButton", "SpeedUpgradeButton", "StrengthUpgradeButton",
                           "SizePriceText", "SpeedPriceText", "StrengthPriceText", "SizeLevelText", "SizeUpgradeArrow",
                           "PopupLayer"};
    // A multiset keeps duplicates, so a name used twice counts as 2 and fails; a plain set would
    // hide it.
    std::multiset<std::string> all;
    for (const auto& o : rig.scene().Objects()) all.insert(o->name);
    for (const char* n : names) EXPECT_EQ(all.count(n), 1u) << n;
    // Quitting can credit coins still in flight and save them, so it has to happen while the rig's
    // store exists.
    rig.engine.Shutdown();
}

TEST_F(HudTest, PooledPopupsGetNamesOfTheirOwn) {
    core->popupDrawManager->CreatePileOfCoins({0, 0, 0}, 24);
    core->popupDrawManager->ShowCurrencyEarnPopup3D(3, {0, 0, 0});
    core->popupDrawManager->ShowCurrencyEarnPopup3D(3, {0, 0, 0});
    std::multiset<std::string> all;
    for (const auto& o : rig.scene().Objects())
        if (o->name.rfind("Currency", 0) == 0) all.insert(o->name);
    // Without a minimum, the uniqueness loop below would pass on an empty set.
    EXPECT_GE(all.size(), 14u);
    for (const std::string& n : all) EXPECT_EQ(all.count(n), 1u) << n;
}

TEST_F(HudTest, WidgetsAreWiredToTheirOwners) {
    // Compares pointers, not just presence: two buttons wired the wrong way round would both be
    // non-null.
    EXPECT_EQ(level->lvlUpButton, rig.scene().System<UiSystem>().Find("LevelUpButton")->GetComponent<Button>());
    EXPECT_EQ(core->sizeAttribute->upgrade_button,
              rig.scene().System<UiSystem>().Find("SizeUpgradeButton")->GetComponent<Button>());
    EXPECT_EQ(core->strengthAttribute->upgrade_button,
              rig.scene().System<UiSystem>().Find("StrengthUpgradeButton")->GetComponent<Button>());
    EXPECT_NE(core->popupDrawManager, nullptr);
    EXPECT_NE(core->moneyEarnDrawUI, nullptr);
    EXPECT_NE(level->lvlUpWindowObject, nullptr);
}
