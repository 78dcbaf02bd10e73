/*
 * Fights the summoned boss twice through the real game: once won by tapping, once lost by letting
 * the countdown run out. Both tests start from the same opening script, which ends with a boss
 * summoned, and add their own steps to it. Expect lines in the script check the state as it
 * changes, while the dumps are compared afterwards for money, stored progress and the next boss
 * offered.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/ScenarioSupport.h"

using nlohmann::json;

namespace {
// Every dump line of a run, in order.
std::vector<json> Dumps(const std::string& output) {
    // Log lines are mixed in with the dumps, so a line counts only if it opens with a brace and
    // holds a "scene" key. A matching line that is not valid JSON makes parse throw.
    std::istringstream in(output);
    std::string line;
    std::vector<json> dumps;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{' && line.find("\"scene\":") != std::string::npos) dumps.push_back(json::parse(line));
    return dumps;
}

// Into the game with the shark of ID 1 owned, a sea without prey (so only the boss pays coins) and
// a boss summoned by its button.
const char* kSummon = R"(wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 2
debug set Shark-1 int 1
debug spawning off
debug attribute Strength 30
wait 0.5
expect /boss/state == waiting
expect /boss/next == 0
debug boss ready
frames 2
tap BossFightButton
expect /boss/state == summoned
expect /world/rain == true
expect /world/bossLook == true
)";

// Each tap takes eight frames, four held and four released, so 80 taps spread over 640 frames.
std::string Taps(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "touch down 0.5 0.5\nframes 4\ntouch up\nframes 4\n";
    return s;
}
}  // namespace

TEST(BossScenario, AFightWonByTapsPaysOnceAndTheNextBossIsOfferedAfterARestart) {
    const std::string folder = ScenarioFolder();
    // The first dump is taken before the reward is collected, to give the payment a starting sum.
    // The last follows a restart, so it shows what was kept in the store.
    const ScenarioRun run = RunScenario(folder, std::string(kSummon) + "wait 9\nexpect /boss/state == fighting\n" + Taps(80) +
                                                    "expect /boss/state == won\ndump\n"
                                                    "tap BossCollectRewardButton\nwait 3\ndump\n"
                                                    "restart\nwait 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<json> d = Dumps(run.output);
    ASSERT_EQ(d.size(), 3u) << run.output;
    const json &won = d[0], &paid = d[1], &after = d[2];
    EXPECT_EQ(won["store"]["Boss_0"], 1);
    EXPECT_EQ(won["store"]["BossID"], 0);
    EXPECT_LE(won["boss"]["health"].get<int>(), 0);
    // Worked out from left to right in whole numbers: a low price of 7 gives 420, then 35, then
    // 420 again.
    const int64_t reward = won["lowPrice"].get<int64_t>() * 60 / 12 * 12;
    EXPECT_EQ(paid["money"].get<int64_t>() - won["money"].get<int64_t>(), reward) << "the offer's reward, credited once";
    EXPECT_EQ(paid["boss"]["state"], "waiting");
    EXPECT_EQ(paid["boss"]["next"], 1);
    EXPECT_EQ(paid["player"]["state"], 0);
    EXPECT_EQ(after["boss"]["next"], 1) << "the beaten boss is not offered again";
    EXPECT_EQ(after["store"]["Boss_0"], 1);
    EXPECT_EQ(after["money"], paid["money"]);
}

TEST(BossScenario, AFightLostByWaitingOutTheCountdownSendsTheBoatAway) {
    // Strength 0 comes after the opening script's 30 and replaces it. The fight is already on
    // after 9 seconds, and 21 more without a tap outlast its countdown.
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kSummon) + R"(debug attribute Strength 0
wait 9
expect /boss/state == fighting
wait 21
expect /boss/state == lost
tap BossCloseLoseButton
expect /player/state == 0
wait 3
expect /boss/state == waiting
expect /boss/next == 0
expect /world/rain == false
dump
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<json> d = Dumps(run.output);
    ASSERT_EQ(d.size(), 1u);
    // The dumps are const, so a key that may be absent is asked for with contains(); [] on a const
    // object needs the key to exist.
    EXPECT_FALSE(d[0]["store"].contains("Boss_0"));
    EXPECT_TRUE(d[0]["boss"]["health"].is_null()) << "the boat has gone";
}
