#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "scenario/ScenarioSupport.h"

namespace {
// The dump lines of a run. Log lines and the bot's closing summary (it times the run in real
// seconds) are left out: they are not the game's state. So are the moments read off the local
// clock (when the game was last seen, and the seconds since): they follow the wall clock, not the seed.
std::string DumpLines(const std::string& output) {
    std::istringstream in(output);
    std::string line, dumps;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{' || line.find("\"scene\":") == std::string::npos) continue;
        nlohmann::json d = nlohmann::json::parse(line, nullptr, false);
        if (d.contains("store")) d["store"].erase("LAST_TIME");
        if (d.contains("returnReward")) d["returnReward"].erase("secondsAway");
        dumps += d.dump() + "\n";
    }
    return dumps;
}

const char* kPlayedScript = R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 1
touch down 0.5 0.6
touch move 0.62 0.6
wait 4
touch move 0.4 0.55
wait 8
touch up
debug money 5000
tap SizeUpgradeButton
wait 3
dump
restart
wait 3
dump
crash
wait 3
dump
)";

// The bot plays for a while on top of the script, so its choices and the spawners' draws count too.
const char* kAutoplayScript = R"(
wait 20
dump
)";
}  // namespace

TEST(Determinism, SameSeedAndScriptGiveTheSameDumpByteForByte) {
    struct Case { const char* name; const char* script; const char* extra; };
    const Case cases[] = {
        {"played by hand with a restart and a crash", kPlayedScript, "--seed 7"},
        {"played by the bot", kAutoplayScript, "--seed 11 --autoplay"},
    };
    for (const Case& c : cases) {
        const ScenarioRun first = RunScenario(ScenarioFolder(), c.script, c.extra);
        const ScenarioRun second = RunScenario(ScenarioFolder(), c.script, c.extra);
        ASSERT_EQ(first.exitCode, 0) << c.name << "\n" << first.output;
        ASSERT_EQ(second.exitCode, 0) << c.name << "\n" << second.output;
        const std::string a = DumpLines(first.output), b = DumpLines(second.output);
        // Something was played, so equal dumps are not two empty games.
        ASSERT_NE(a.find("\"scene\":\"Game\""), std::string::npos) << c.name << "\n" << first.output;
        ASSERT_EQ(a.find("\"eaten\":0,"), std::string::npos) << c.name << ": nothing was eaten\n" << a;
        EXPECT_EQ(a, b) << c.name;
    }
}

TEST(Determinism, AnotherSeedPlaysAnotherGame) {
    // Guards the test above: if the seed did not reach the game, equal dumps would prove nothing.
    const ScenarioRun a = RunScenario(ScenarioFolder(), kAutoplayScript, "--seed 11 --autoplay");
    const ScenarioRun b = RunScenario(ScenarioFolder(), kAutoplayScript, "--seed 12 --autoplay");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    EXPECT_NE(DumpLines(a.output), DumpLines(b.output));
}
