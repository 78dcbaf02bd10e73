/*
 * Checks start-up from a fresh save: one script walks through the consent windows and then
 * restarts and crashes the game within a single run, and a table of bad scripts must each stop
 * with an error.
 */
#include <gtest/gtest.h>

#include "scenario/ScenarioSupport.h"

TEST(StartupScenario, FirstLaunchToGameSceneAndRestartKeepsTheAnswer) {
    const std::string folder = ScenarioFolder();
    // Money is set once and expected after both the restart and the crash, so it has to come back
    // from the store.
    const ScenarioRun run = RunScenario(folder, R"(
wait 1.2
expect /scene == Startup
expect /widgets/LoadingText/text == Ocean is loading - 90%
tap TermsAcceptButton
tap ConsentAcceptButton
wait 1
expect /scene == Game
expect /money == 0
expect /prestige == 1
debug money 250
expect /money == 250
restart
wait 2
expect /scene == Game
expect /store/bAcceptPrivacyAndTerms == 1
expect /money == 250
crash
wait 2
expect /money == 250
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(StartupScenario, BadScriptLinesStopWithTheirLineNumber) {
    struct Case { const char* script; const char* message; };
    // Each message starts at the colon before the line number, so the match does not depend on the
    // script's temporary path.
    const Case cases[] = {
        {"wait 1\nfly away\n", ":2: unknown command 'fly'"},
        {"wait x\n", ":1: wait needs seconds"},
        {"wait 1.5\ntap NoSuchWidget\n", ":2: tap NoSuchWidget"},
        {"expect /money == 1\n", ":1: expect: /money is not in the dump"},
        {"wait 1.2\nexpect /scene == Game\n", ":2: expect failed"},
    };
    for (const Case& c : cases) {
        const ScenarioRun run = RunScenario(ScenarioFolder(), c.script);
        EXPECT_NE(run.exitCode, 0) << c.script;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << "\n" << run.output;
    }
}
