#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "scenario/ScenarioSupport.h"

namespace {
// Into the sea, then the script; the dumps it printed.
std::vector<nlohmann::json> Play(const std::string& script) {
    const ScenarioRun run = RunScenario(ScenarioFolder(),
                                        "wait 1.2\ntap TermsAcceptButton\ntap ConsentAcceptButton\nwait 1\n"
                                        "expect /scene == Game\n" + script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ScenarioDumps(run.output);
}
}  // namespace

TEST(TimeBonusScenario, DoubleMoneyAndTheReturnRewardFollowTheClockThroughFocusAndRestarts) {
    const std::vector<nlohmann::json> d = Play(R"(debug reward Profit2x
tap DoubleMoneyButton
wait 1
focus off
clock +100
focus on
frames 1
dump
restart
clock +50
wait 2.5
expect /scene == Game
dump
restart
clock +600
wait 2.5
dump
focus off
clock +7200
focus on
wait 0.5
dump
tap ReturnOfferButton
wait 3
dump
)");
    ASSERT_EQ(d.size(), 5u);

    // Two periods taken, a second of play and 100 s in the background.
    EXPECT_TRUE(d[0]["doubleMoney"]["on"].get<bool>());
    EXPECT_EQ(d[0]["doubleMoney"]["streak"], 2);
    EXPECT_NEAR(d[0]["doubleMoney"]["secondsLeft"].get<double>(), 499, 0.5);
    EXPECT_EQ(d[0]["multiMoney"], 2.0);
    EXPECT_FALSE(d[0]["returnReward"]["open"].get<bool>()) << "100 s is no return";

    // A restart 50 s later resumes the period less those seconds (and the start-up's few).
    EXPECT_TRUE(d[1]["doubleMoney"]["on"].get<bool>());
    const double resumed = d[1]["doubleMoney"]["secondsLeft"].get<double>();
    EXPECT_LT(resumed, 499 - 50);
    EXPECT_GT(resumed, 499 - 50 - 5);
    EXPECT_EQ(d[1]["multiMoney"], 2.0);

    // 600 s after the next quit it has ended on its own.
    EXPECT_FALSE(d[2]["doubleMoney"]["on"].get<bool>());
    EXPECT_EQ(d[2]["multiMoney"], 1.0);
    EXPECT_EQ(d[2]["widgets"].count("DoubleMoneyButton"), 1u);

    // Two hours in the background open the return window.
    EXPECT_TRUE(d[3]["returnReward"]["open"].get<bool>());
    EXPECT_NEAR(d[3]["returnReward"]["secondsAway"].get<double>(), 7200, 1);
    const int amount = d[3]["returnReward"]["amount"];
    EXPECT_GT(amount, 0);
    EXPECT_EQ(d[3]["widgets"]["ReturnAwayText"]["text"], "You were away for 02h:00m:00s");

    // The x6 offer pays six times the amount (in twelve pieces) and closes the window.
    EXPECT_FALSE(d[4]["returnReward"]["open"].get<bool>());
    EXPECT_EQ(d[4]["widgets"].count("ReturnWindow"), 0u);
    const int gained = d[4]["money"].get<int>() - d[3]["money"].get<int>();
    EXPECT_GE(gained, amount * 6 - 11);
}

TEST(TimeBonusScenario, APrestigeThroughItsWindowRestartsWithTheNewMultiplierAndTheGemsKept) {
    const std::vector<nlohmann::json> d = Play(R"(debug gems 30
debug money 5000
debug attribute Size 10
tap PrestigeButton
wait 0.5
dump
tap PrestigeNowButton
wait 3
expect /scene == Game
dump
)");
    ASSERT_EQ(d.size(), 2u);
    const std::string add = d[0]["widgets"]["PrestigeAddText"]["text"];
    const double gain = std::stod(add);
    EXPECT_GT(gain, 0) << "the designer's curve gives something at size level 10";
    EXPECT_EQ(d[0]["widgets"]["PrestigeCurrentText"]["text"], "1.000");
    EXPECT_NEAR(d[1]["prestige"].get<double>(), 1 + gain, 0.001);
    EXPECT_NEAR(d[1]["store"]["Prestige"].get<double>(), 1 + gain, 0.001);
    EXPECT_LT(d[1]["money"].get<int>(), 200) << "the wallet starts again from nothing (a few prey eaten since)";
    EXPECT_EQ(d[1]["diamonds"], 30);
    EXPECT_EQ(d[1]["attributes"]["Size"]["level"], 0);
    EXPECT_EQ(d[1]["store"]["bResetPrestige"], 0);
}
