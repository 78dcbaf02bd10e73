/*
 * Runs the start-up that asks for the player's age, then the options window and the debug panel,
 * through the real game. The age window belongs to a different start-up controller, so the tests
 * that need it make their own content folder with that controller set and pass it with --content.
 * Their scripts press the slider at a known place, accept, and check what was stored and what the
 * ads were told. The last test uses the default content and expects its scripts to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/scenes/GameContent.h"
#include "scenario/ScenarioSupport.h"

namespace {
// A copy of the content whose start-up runs the simple controller with its age window.
std::string SimpleStartupContent(const std::string& folder) {
    // The copy keeps the change to startup.json out of the shared default content. The folder must
    // be a new one for each call: copying over files that already exist throws.
    const std::string content = folder + "/content";
    std::filesystem::copy(DefaultContentFolder(), content, std::filesystem::copy_options::recursive);
    std::ifstream in(content + "/startup.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json startup = nlohmann::json::parse(text.str());
    startup["controller"] = "MainMenuSimple";
    // The old text is read in full before this line, since opening the file for writing empties
    // it. The temporary stream closes at the end of the statement, so the file is complete before
    // the game starts.
    std::ofstream(content + "/startup.json") << startup.dump(2);
    return content;
}

// Presses the age slider where it stands for that age (0..99 across the slider's track).
std::string PickAge(const char* x) {
    // The two places in use give the scale: age 12 at 0.2475 and 40 at 0.4364, about 0.00675 for
    // each year, with age 0 near 0.167.
    return std::string("touch down ") + x + " 0.4557\nframes 1\ntouch up\nframes 1\n";
}
}  // namespace

TEST(OptionsScenario, FirstLaunchThroughTheAgeWindowThenOptionsAndTheDebugPanel) {
    const std::string folder = ScenarioFolder();
    // At 12 the consent toggle is locked and the stored consent is 0. The vibration label names
    // what the next tap will do, and the store holds the opposite of the option: bVibrationOff is
    // 1 when vibration is false. The restart brings the game up without asking for the age again,
    // as the answer was stored.
    const std::string script = "wait 0.5\n"
                               "expect /scene == Startup\n"
                               "expect /widgets/AgePromptText/text == Slide to pick your age\n"
                               "wait 2\n"
                               "expect /scene == Startup\n" +  // the game waits for the answer
                               PickAge("0.2475") + R"(
expect /widgets/AgeValueText/text == 12
expect /widgets/AgeConsentToggle/interactable == false
tap AgeAcceptButton
wait 1
expect /scene == Game
expect /store/bShowCoppa == 1
expect /store/COPPASET == 0
expect /store/COPPAAGE == 12
expect /ads/age == 12
expect /ads/personalised == false
tap OptionsButton
expect /widgets/VibrationButtonLabel/text == Disable vibration
tap VibrationButton
expect /widgets/VibrationButtonLabel/text == Enable vibration
expect /options/vibration == false
expect /store/bVibrationOff == 1
tap OptionsCloseButton
restart
wait 2
expect /scene == Game
expect /options/vibration == false
tap OptionsButton
expect /widgets/VibrationButtonLabel/text == Enable vibration
tap VibrationButton
expect /widgets/VibrationButtonLabel/text == Disable vibration
tap OptionsCloseButton
expect /money == 0
debug panel
expect /debugPanel/open == true
tap DebugCoinsButton
expect /money == 1000
expect /store/money == 1000
expect /debugPanel/status == done: money 1000
tap DebugPanelCloseButton
expect /debugPanel/open == false
)";
    const ScenarioRun run = RunScenario(folder, script, "--content " + SimpleStartupContent(folder));
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(OptionsScenario, OnlyAnAgeAboveSixteenCanGiveConsent) {
    struct Case { const char* x; int age; bool personalised; };
    // No step touches the consent toggle, so the 40 row expects consent from the age and the
    // accept button alone.
    const Case cases[] = {{"0.2475", 12, false}, {"0.4364", 40, true}};
    for (const Case& c : cases) {
        // Each age needs a new folder, because an answer already stored would keep the age window
        // from showing.
        const std::string folder = ScenarioFolder();
        const std::string script = "wait 0.5\n" + PickAge(c.x) +
                                   "expect /widgets/AgeValueText/text == " + std::to_string(c.age) + "\n"
                                   "tap AgeAcceptButton\nwait 1.5\nexpect /scene == Game\n"
                                   "expect /store/COPPASET == " + std::to_string(c.personalised ? 1 : 0) + "\n"
                                   "expect /ads/personalised == " + (c.personalised ? "true" : "false") + "\n";
        const ScenarioRun run = RunScenario(folder, script, "--content " + SimpleStartupContent(folder));
        EXPECT_EQ(run.exitCode, 0) << c.age << "\n" << run.output;
    }
}

TEST(OptionsScenario, DebugPanelCommandsNeedTheGameAndGoodArguments) {
    struct Case { const char* script; const char* says; };
    // None of these scripts waits, so the first command arrives before the game scene is up. The
    // other two fail on their arguments: a word in place of a number, and a word too many.
    const Case cases[] = {{"debug panel\n", "debug panel: the game scene is not running"},
                          {"debug clock soon\n", "is not a number of seconds"},
                          {"debug wipe now\n", "debug wipe takes no arguments"}};
    for (const Case& c : cases) {
        const ScenarioRun run = RunScenario(ScenarioFolder(), c.script);
        EXPECT_NE(run.exitCode, 0) << c.script;
        // The message is checked as well as the exit code, since a run can fail for some other
        // reason.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.script << "\n" << run.output;
    }
}
