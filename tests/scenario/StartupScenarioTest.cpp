/*
 * Covers the way from launch to the game scene, and the messages and exit codes the game gives for
 * bad scripts, log settings and window sizes. The tests after the first are tables: every row runs
 * the game in a new folder, so no accepted terms or money carry over from one row to the next.
 */
#include <gtest/gtest.h>

#include "scenario/ScenarioSupport.h"

TEST(StartupScenario, FirstLaunchToGameSceneAndRestartKeepsTheAnswer) {
    const std::string folder = ScenarioFolder();
    // Money is checked after both an ordinary restart and a crash: with no new grant in between,
    // it must stay 250 and not fall back to the 0 of a fresh save.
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
    // These scripts begin with a command, not a line break, so counting starts there at 1. The
    // last row fails because nobody has answered the terms window, so after 1.2 s the scene is
    // still Startup.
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

TEST(StartupScenario, RoutineLogLinesOnlyWithVerbose) {
    // Into the sea, where the spawners and the ads bridge say what they did, and a warning of our own:
    // the VIP coins granted with no VIP window open pay nothing and say so.
    const char* script = "wait 1.2\ntap TermsAcceptButton\ntap ConsentAcceptButton\nwait 2\nexpect /scene == Game\n"
                         "debug reward VIPBonus\n";
    struct Case { const char* args; bool routine; };
    const Case cases[] = {{"", false}, {"--verbose", true}};
    for (const Case& c : cases) {
        const ScenarioRun run = RunScenario(ScenarioFolder(), script, c.args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Comparing the search result with c.routine tests both ways: the line must be there with
        // --verbose and absent without it.
        EXPECT_EQ(run.output.find("[info] spawned") != std::string::npos, c.routine) << c.args << "\n" << run.output;
        EXPECT_EQ(run.output.find("[info] ads bridge") != std::string::npos, c.routine) << c.args;
        EXPECT_NE(run.output.find("[warning] VIP bonus: no bonus window is open; nothing paid"), std::string::npos)
            << c.args << ": warnings are always written\n" << run.output;
    }
}

TEST(StartupScenario, TheWindowSizeMustBeWidthByHeight) {
    struct Case { const char* args; int exitCode; const char* says; };
    // RunScenario puts these arguments last, so the bare --window really has no value after it.
    // 20x844 has the right form and is still refused, with the same message.
    const Case cases[] = {{"--window 390x844", 0, "\"scene\":\"Startup\""},
                          {"--window 390", 2, "--window needs WIDTHxHEIGHT"},
                          {"--window 390x844x", 2, "--window needs WIDTHxHEIGHT"},
                          {"--window 20x844", 2, "--window needs WIDTHxHEIGHT"},
                          {"--window", 2, "--window needs a value"}};
    for (const Case& c : cases) {
        const ScenarioRun run = RunScenario(ScenarioFolder(), "", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}
