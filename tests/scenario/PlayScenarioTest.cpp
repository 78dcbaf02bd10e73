/*
 * Plays whole games through the real binary and checks eating, upgrades, saving, recentring and
 * the bot. The first two tests put their checks into the script as expect lines, so the exit code
 * alone tells whether they held, and the output is shown when they did not. The last test starts
 * the binary itself and compares the JSON summaries of two equal runs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenario/ScenarioSupport.h"

namespace {
const char* kEnterGame = R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 1
expect /scene == Game
)";

// The last JSON line the run printed.
nlohmann::json LastJson(const std::string& output) {
    nlohmann::json last;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        // The last line may lack a newline; start then moves past the end and the loop stops.
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        // With exceptions off, a malformed line gives a discarded value, which the caller's
        // is_object() check catches.
        if (!line.empty() && line[0] == '{') last = nlohmann::json::parse(line, nullptr, false);
        start = end + 1;
    }
    return last;
}
}  // namespace

TEST(PlayScenario, EatingEarnsAndUpgradesSurviveRestartAndCrash) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), std::string(kEnterGame) + R"(
debug spawning off          # an empty sea: only the prey put before the mouth
wait 0.1
debug spawn SmallFish 1
wait 0.1
expect /player/eaten == 1
expect /score == 1
expect /money == 0          # coins come when the popup finishes
wait 0.5
expect /money == 8          # 0.45 x 18 = 8.1, rounded
debug spawn FishingBoat 1
wait 0.5
expect /player/refused >= 1
expect /money == 8          # too big: nothing credited
debug spawn Swimmer 1
wait 0.1
focus off                   # the app goes to the background with coins still flying
expect /money == 30         # 1.2 x 18 = 21.6 rounds to 22, credited at once
focus on
wait 1
expect /money == 30         # and not a second time when the popup would have finished
debug money 100
wait 0.1                    # the button wakes up to the full wallet on the next frame
tap SizeUpgradeButton
expect /attributes/Size/level == 1
expect /money < 108
expect /store/Size == 1
restart
wait 2.5
expect /scene == Game
expect /attributes/Size/level == 1
expect /store/Size == 1
expect /money >= 105        # what was left after the upgrade, or more if the shark ate since
debug money 1000
crash
wait 2.5
expect /scene == Game
expect /attributes/Size/level == 1
expect /store/Size == 1
expect /money >= 1000       # nothing that was saved before the crash is lost
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(PlayScenario, SteeringWithTouchEatsAndTheWorldRecentres) {
    // A long swim with the finger weaving left and right: prey are eaten, and the world shifts back
    // without the shark losing its lead over the pointer.
    std::string script = kEnterGame;
    script += "debug attribute Speed 100\n";  // 50 units a second: the recentring distance comes within the swim
    script += "touch down 0.5 0.6\n";
    // The finger switches between 0.65 and 0.35 once a second for 20 seconds, about 1000 units of
    // swimming at this speed.
    for (int i = 0; i < 20; i++) {
        script += "touch move " + std::to_string(i % 2 ? 0.35 : 0.65) + " 0.6\nwait 1\n";
    }
    // Another 50 seconds add about 2500 units without steering, which leaves the lead time to
    // settle after a shift.
    script += "touch up\nexpect /player/eaten >= 5\nexpect /money > 0\nwait 50\n";
    // The shark trails its pointer by speed / chase rate (50 / 4 = 12.5) before and after a shift.
    script += "expect /player/recentrings >= 1\nexpect /player/lead > 8\nexpect /player/lead < 16\n";
    const ScenarioRun run = RunScenario(ScenarioFolder(), script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(PlayScenario, AutoplayReachesALevelAndRepeatsWithTheSameSeed) {
    // Two ten-minute games side by side, on fresh saves and the same seed.
    FILE* pipes[2];
    // Both games are started before either is read, so they run at the same time. Each call to
    // ScenarioFolder gives its game a separate save.
    for (FILE*& pipe : pipes) {
        const std::string command = std::string(SHARK_GAME_BINARY) + " --headless --autoplay --minutes 10 --seed 42 --store " +
                                    ScenarioFolder() + "/save.db 2>&1";
        pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
    }
    nlohmann::json summaries[2];
    // The second game may have to wait on a full pipe until its turn comes; that costs only time,
    // as neither depends on the other. Each pipe is read to its end before pclose, which waits for
    // the process.
    for (int i = 0; i < 2; i++) {
        std::string output;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipes[i])) > 0) output.append(buffer, n);
        const int status = pclose(pipes[i]);
        // pclose returns a wait status, not the exit code, so it has to be unpacked.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        summaries[i] = LastJson(output);
        ASSERT_TRUE(summaries[i].is_object()) << output;
    }
    // Checking the first summary is enough, because the second must equal it below.
    EXPECT_GE(summaries[0]["level"].get<int>(), 2);
    EXPECT_GE(summaries[0]["upgradesBought"].get<int>(), 1);
    EXPECT_GT(summaries[0]["preyEaten"].get<int>(), 0);
    for (auto& s : summaries) {
        // These two depend on how fast the machine ran, so they differ between equal games.
        s.erase("realSeconds");
        s.erase("speedup");
    }
    EXPECT_EQ(summaries[0], summaries[1]);
}
