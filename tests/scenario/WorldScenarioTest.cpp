/*
 * Changes the size level and the weather with debug commands and checks the world state the game
 * reports after each change. A second run feeds in a bad command and requires the script to fail.
 */
#include <gtest/gtest.h>

#include "scenario/ScenarioSupport.h"

// The ocean's style follows the size level and the boss-summon weather switches on and off, as the
// dump of the real game shows them.
TEST(WorldScenario, GrowingChangesTheStyleAndTheBossWeatherComesAndGoes) {
    // Each change gets a wait before it is checked. Boss weather brings rain with it, but rain
    // alone must leave the boss look off, so the last block tests that the two are separate.
    const ScenarioRun run = RunScenario(ScenarioFolder(), R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 2
expect /scene == Game
expect /world/style == Shallow Reef
expect /world/planes >= 1
expect /world/scenery >= 1
expect /world/waterTiles >= 1
expect /world/ribbonTiles >= 2
expect /world/bossLook == false
expect /world/rain == false
debug attribute Size 11
wait 0.5
expect /world/style == Open Sea
debug attribute Size 26
wait 0.5
expect /world/style == Stormy Deep
debug attribute Size 400
wait 3
expect /world/style == Polar
debug weather boss on
wait 0.5
expect /world/bossLook == true
expect /world/rain == true
debug weather boss off
wait 0.5
expect /world/bossLook == false
expect /world/rain == false
debug weather rain on
wait 0.5
expect /world/rain == true
expect /world/bossLook == false
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(WorldScenario, AMistypedWeatherCommandStopsTheScript) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), "wait 1.2\ntap TermsAcceptButton\ntap ConsentAcceptButton\nwait 2\n"
                                                          "debug weather boss maybe\n");
    // A non-zero exit could also come from an earlier line, so the message ties the failure to the
    // weather command.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("debug weather needs boss or rain"), std::string::npos) << run.output;
}
