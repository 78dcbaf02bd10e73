/*
 * Plays one scripted game through the sharknado spin and the VIP bonus, then checks the game's
 * state at six moments. The script is built up as one string and run once; its dumps show in turn
 * the full meter, the spin under way, the spin over, the VIP window open, the bonus taken and a
 * late grant. The checks go by dump index, so a dump command added or moved in the script shifts
 * those after it.
 */
#include <gtest/gtest.h>

#include "scenario/ScenarioSupport.h"

namespace {
// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}
}  // namespace

TEST(BonusScenario, EatingFillsTheMeterTheSpinEatsAndTheVipCoinsArePaidOnce) {
    std::string script =
        "wait 1.2\ntap TermsAcceptButton\ntap ConsentAcceptButton\nwait 1\nexpect /scene == Game\n"
        "debug spawning off\nwait 0.5\n";
    // Small fish laid just ahead of the mouth, one at a time, each eaten as the shark swims on.
    for (int i = 0; i < 45; i++) script += "debug spawn SmallFish 2.5\nwait 0.3\n";
    // This dump has to come before the tap, as the meter is back at zero food once the spin is
    // over. The 45 fish leave eight to spare over the 37 needed.
    script += "dump\nframes 1\ntap SharknadoMeterButton\n";
    // A ring of fish around the tornado.
    for (int i = 0; i < 6; i++) script += "debug spawn SmallFish " + std::to_string(5 + i) + " " + std::to_string(i % 2 ? 4 : -4) + "\n";
    // Three seconds into the spin about 17 are left, so it lasts about 20; the 18 after that make
    // 21, which puts the third dump past its end.
    script += "wait 3\ndump\nwait 18\ndump\n"
              "debug bonus popup vip\nframes 1\ntap VIPBonusButton\nwait 0.5\ndump\ntap VIPTakeButton\nwait 4\ndump\n"
              "debug reward VIPBonus\nwait 4\ndump\n";
    const ScenarioRun run = RunScenario(ScenarioFolder(), script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<nlohmann::json> d = ScenarioDumps(run.output);
    // A wrong count must stop the test here, because the checks below index up to d[5].
    ASSERT_EQ(d.size(), 6u) << run.output;

    const nlohmann::json& full = d[0]["bonus"];
    EXPECT_TRUE(full["meter"]["full"].get<bool>()) << full.dump();
    EXPECT_DOUBLE_EQ(full["meter"]["require"].get<double>(), 37);
    EXPECT_GE(d[0]["player"]["eaten"].get<int>(), 37);
    EXPECT_EQ(full["up"], "none");
    EXPECT_EQ(full["next"], "sharknado") << "below level 16 only the sharknado comes";
    EXPECT_GT(full["timer"].get<double>(), 10) << "the rotation counts toward its first popup";

    const nlohmann::json& spin = d[1]["bonus"]["sharknado"];
    EXPECT_TRUE(spin["running"].get<bool>()) << spin.dump();
    EXPECT_EQ(spin["source"], "meter");
    EXPECT_NEAR(spin["secondsLeft"].get<double>(), 17, 0.1);
    EXPECT_EQ(spin["spins"], 1);
    EXPECT_GE(spin["eatenInSpin"].get<int>(), 6) << "the ring of fish went into the tornado";
    EXPECT_EQ(d[1]["player"]["state"], 1);
    EXPECT_EQ(d[1]["widgets"]["SharknadoTimerText"]["text"], "17") << d[1]["widgets"].dump();

    const nlohmann::json& after = d[2]["bonus"];
    EXPECT_FALSE(after["sharknado"]["running"].get<bool>());
    EXPECT_EQ(d[2]["player"]["state"], 0);
    EXPECT_DOUBLE_EQ(after["meter"]["require"].get<double>(), 30) << "later sharknadoes need 30";
    EXPECT_DOUBLE_EQ(after["meter"]["food"].get<double>(), 0);

    const int amount = d[3]["bonus"]["vip"]["amount"];
    EXPECT_EQ(amount, 5 * d[3]["highPrice"].get<int>());
    EXPECT_TRUE(d[3]["bonus"]["vip"]["windowOpen"].get<bool>());
    EXPECT_EQ(d[3]["bonus"]["up"], "vip");
    EXPECT_EQ(d[4]["money"].get<int>(), d[3]["money"].get<int>() + amount) << "the whole bonus, once";
    EXPECT_EQ(d[4]["bonus"]["vip"]["paid"], 1);
    EXPECT_EQ(d[5]["money"], d[4]["money"]) << "a late grant pays nothing more";
    // One warning belongs to the late grant, which finds the window closed; a second would mean
    // that another grant met no window either.
    EXPECT_EQ(Count(run.output, "[warning] VIP bonus: no bonus window is open"), 1);
}
