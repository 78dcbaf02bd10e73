/*
 * Plays a whole shop purchase in one scripted run and judges it by the exit code alone, since a
 * failed expectation in the script ends the run with a non-zero code. The steps depend on each
 * other: gems, then the level, then the purchase, then the rush of the shark bought.
 */
#include <gtest/gtest.h>

#include "scenario/ScenarioSupport.h"

// Gems from the debug panel buy the hammerhead by taps; its rush switches on and drains; the choice and
// the stored charge hold over a restart.
TEST(SharkShopScenario, BuyingSelectingAndRushingHoldOverARestart) {
    // Level 2 satisfies "Level 3 required" because levels count from zero. The purchase takes 40
    // of the 50 gems, and a rush of about 1 s brings a full charge of 8 down to between 6.9 and
    // 7.1.
    const ScenarioRun run = RunScenario(ScenarioFolder(), R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 1
expect /scene == Game
expect /sharks/selected == 0
expect /store/Shark-0 == 1
debug gems 50
wait 0.1
tap SharkShopButton
wait 0.5
expect /widgets/SharkShopNameText/text == Hammer Shark
expect /widgets/SharkShopLevelText/text == Level 3 required
expect /widgets/SharkShopBuyButton/interactable == false
expect /diamonds == 50
debug level 2
tap SharkShopNextButton
tap SharkShopPrevButton           # redraws the buttons for the new level
expect /widgets/SharkShopBuyButton/interactable == true
tap SharkShopBuyButton
expect /diamonds == 10
expect /store/Shark-1 == 1
wait 1.2                          # the dive of the switch
expect /sharks/selected == 1
expect /sharks/sharkID == 1
expect /store/SharkSelectedID == 1
expect /abilities/SnakeRush/carried == true
tap SnakeRushButton
wait 1
expect /abilities/SnakeRush/on == true
expect /abilities/speedMultiplier == 2
expect /abilities/SnakeRush/seconds < 7.1
tap SnakeRushButton
expect /abilities/SnakeRush/on == false
expect /abilities/speedMultiplier == 1
expect /store/SnakeRushAmount < 7.1
expect /store/SnakeRushAmount > 6.9
restart
wait 2.5
expect /scene == Game
expect /sharks/selected == 1
expect /sharks/owned/1 == 1
expect /abilities/SnakeRush/carried == true
expect /abilities/SnakeRush/on == false
expect /abilities/SnakeRush/seconds == 8   # never charged yet: every start begins full
expect /diamonds == 10
dump
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
