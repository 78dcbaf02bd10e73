#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/ScenarioSupport.h"

using nlohmann::json;

namespace {
std::vector<json> Dumps(const std::string& output) {
    std::istringstream in(output);
    std::string line;
    std::vector<json> dumps;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{' && line.find("\"scene\":") != std::string::npos) dumps.push_back(json::parse(line));
    return dumps;
}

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

std::string Taps(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "touch down 0.5 0.5\nframes 4\ntouch up\nframes 4\n";
    return s;
}
}  // namespace

TEST(MiniBossScenario, AFightWonByTapsPaysItsRewardOnceAndTheSharkSwimsOn) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kMeet) + "debug attribute Strength 10\ndump\n" + Taps(90) +
                                                              "wait 1.5\nexpect /miniBoss/state == won\ndump\n"
                                                              "tap MiniBossCollectButton\nwait 3\ndump\nwait 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<json> d = Dumps(run.output);
    ASSERT_EQ(d.size(), 4u) << run.output;
    const json &fight = d[0], &won = d[1], &paid = d[2], &later = d[3];
    EXPECT_EQ(fight["miniBoss"]["timer"].get<float>() <= 15, true);
    EXPECT_EQ(won["player"]["state"], 0) << "the shark is back to steering";
    const int64_t coins = fight["highPrice"].get<int64_t>() * 4;
    EXPECT_EQ(won["miniBoss"]["reward"]["coins"], coins);
    EXPECT_EQ(paid["money"].get<int64_t>() - won["money"].get<int64_t>(), coins / 12 * 12) << "the coins, credited once";
    EXPECT_EQ(paid["diamonds"].get<int64_t>() - won["diamonds"].get<int64_t>(), won["miniBoss"]["reward"]["gems"].get<int64_t>());
    EXPECT_EQ(later["money"], paid["money"]);
    EXPECT_EQ(later["diamonds"], paid["diamonds"]);
    EXPECT_EQ(paid["miniBoss"]["state"], "idle");
    EXPECT_EQ(paid["player"]["state"], 0);
    EXPECT_TRUE(later["miniBoss"]["live"].empty()) << "the beaten crab has sunk away";
}

TEST(MiniBossScenario, AFightLostByNotTappingLetsTheCreatureEscape) {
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
    const std::vector<json> d = Dumps(run.output);
    ASSERT_EQ(d.size(), 2u) << run.output;
    ASSERT_EQ(d[0]["miniBoss"]["live"].size(), 1u);
    EXPECT_TRUE(d[0]["miniBoss"]["live"][0]["escaped"].get<bool>());
    EXPECT_GT(d[0]["miniBoss"]["live"][0]["health"].get<float>(), 0);
    EXPECT_EQ(d[1]["money"], d[0]["money"]) << "a lost fight pays no coins";
    EXPECT_GT(d[1]["score"].get<float>(), d[0]["score"].get<float>()) << "but some experience";
    EXPECT_TRUE(d[1]["miniBoss"]["live"].empty()) << "it swam off and went";
}
