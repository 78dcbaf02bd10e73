/*
 * Meets a giant crab in an otherwise empty sea and plays the fight to both of its ends. The shared
 * opening script leaves the shark in the fight; one test then taps to win and collects the reward,
 * the other waits and loses. Successive dumps are compared, so that each change in coins, gems or
 * score is tied to the step between them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenario/ScenarioSupport.h"

using nlohmann::json;

namespace {
// Into the game with a sea without prey (only the mini-boss pays) and a still giant crab ahead.
const char* kMeet = R"(wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 2
debug spawning off
wait 0.5
debug spawn GiantCrab 20 0 still
frames 2
expect /miniBoss/state == idle
wait 2.5
expect /miniBoss/state == fighting
expect /player/state == 4
)";
}  // namespace

TEST(MiniBossScenario, AFightWonByTapsPaysItsRewardOnceAndTheSharkSwimsOn) {
    // Four dumps: in the fight, won but not collected, collected, and two seconds later. The last
    // two must hold the same money and gems, which shows that nothing more is paid after the
    // collect.
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kMeet) + "debug attribute Strength 10\ndump\n" +
                                                              ScenarioTaps(90) + "wait 1.5\nexpect /miniBoss/state == won\ndump\n"
                                                              "tap MiniBossCollectButton\nwait 3\ndump\nwait 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<json> d = ScenarioDumps(run.output);
    ASSERT_EQ(d.size(), 4u) << run.output;
    const json &fight = d[0], &won = d[1], &paid = d[2], &later = d[3];
    EXPECT_LE(fight["miniBoss"]["timer"].get<float>(), 15);
    EXPECT_EQ(won["player"]["state"], 0) << "the shark is back to steering";
    // The price is read from the dump made during the fight, and the reward shown is exactly four
    // times it.
    const int64_t coins = fight["highPrice"].get<int64_t>() * 4;
    EXPECT_EQ(won["miniBoss"]["reward"]["coins"], coins);
    // Whole division drops what does not fill a twelve: a high price of 7 shows 28 coins and
    // credits 24. Gems are credited in full.
    EXPECT_EQ(paid["money"].get<int64_t>() - won["money"].get<int64_t>(), coins / 12 * 12) << "the coins, credited once";
    EXPECT_EQ(paid["diamonds"].get<int64_t>() - won["diamonds"].get<int64_t>(), won["miniBoss"]["reward"]["gems"].get<int64_t>());
    EXPECT_EQ(later["money"], paid["money"]);
    EXPECT_EQ(later["diamonds"], paid["diamonds"]);
    EXPECT_EQ(paid["miniBoss"]["state"], "idle");
    EXPECT_EQ(paid["player"]["state"], 0);
    EXPECT_TRUE(later["miniBoss"]["live"].empty()) << "the beaten crab has sunk away";
}

TEST(MiniBossScenario, AFightLostByNotTappingLetsTheCreatureEscape) {
    // The fight's timer holds at most 15 seconds, so 15.5 without a tap is enough to lose. The
    // first dump comes before the window is closed, while the crab is still listed as live.
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kMeet) + R"(wait 15.5
expect /miniBoss/state == lost
expect /player/state == 0
dump
tap MiniBossLoseCloseButton
wait 8
expect /miniBoss/state == idle
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<json> d = ScenarioDumps(run.output);
    ASSERT_EQ(d.size(), 2u) << run.output;
    // Must hold before the lines below read live[0], which an empty list does not have.
    ASSERT_EQ(d[0]["miniBoss"]["live"].size(), 1u);
    EXPECT_TRUE(d[0]["miniBoss"]["live"][0]["escaped"].get<bool>());
    EXPECT_GT(d[0]["miniBoss"]["live"][0]["health"].get<float>(), 0);
    EXPECT_EQ(d[1]["money"], d[0]["money"]) << "a lost fight pays no coins";
    EXPECT_GT(d[1]["score"].get<float>(), d[0]["score"].get<float>()) << "but some experience";
    EXPECT_TRUE(d[1]["miniBoss"]["live"].empty()) << "it swam off and went";
}
