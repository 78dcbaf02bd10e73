/*
 * Plays a first launch from a text script, then reads the game's state back from the JSON dumps
 * the run printed. The helpers only build pieces of script; nothing runs until the whole text goes
 * to RunScenario. Expectations inside the script check each moment as it passes, while the C++
 * checks afterwards compare the order of steps and the widgets seen across dumps. A second,
 * shorter run covers a start past the tutorial.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenario/ScenarioSupport.h"

namespace {
// `count` dumps, `seconds` apart.
std::string DumpsEvery(int count, double seconds) {
    // Each wait comes before its dump, so the first sample is taken one interval in: 16 dumps at
    // 0.5 s cover the 8 s that follow.
    std::string lines;
    for (int i = 0; i < count; i++) lines += "wait " + std::to_string(seconds) + "\ndump\n";
    return lines;
}

// The step in force with its hand, then a dump of it.
std::string Shows(const std::string& step, int hand) {
    // The dump comes after both expectations and supplies the entry for this step that the test
    // later finds by index.
    return "expect /tutorial/step == " + step + "\nexpect /tutorial/hand == " + std::to_string(hand) + "\ndump\n";
}

// Three upward drags near the surface, one jump each.
std::string Jumps() {
    std::string jumps;
    // The finger climbs from 0.7 to 0.1 in steps of 0.2, with two frames between moves so the drag
    // is spread over several frames. The 2.5 s after release separates one jump from the next, and
    // the script then expects exactly three.
    for (int i = 0; i < 3; i++)
        jumps += "touch down 0.5 0.7\nframes 2\ntouch move 0.5 0.5\nframes 2\ntouch move 0.5 0.3\nframes 2\n"
                 "touch move 0.5 0.1\nwait 0.5\ntouch up\nwait 2.5\n";
    return jumps;
}
}  // namespace

// A first launch plays the tutorial by the taps and drags each step asks for, from the steering
// demonstration to the shark shop; a restart shows none of it.
TEST(TutorialScenario, AFirstLaunchIsLedStepByStepToTheShopAndARestartSkipsIt) {
    // The waits follow the tutorial's own timing, so changing one shifts all that come after it.
    // For the gull, 26 s and then 16 samples over 8 s span the 3 s message that starts 30 s into
    // the step.
    const std::string script = R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 0.5
expect /tutorial/step == Movement
expect /tutorial/hand == -1
expect /store/bFirstTut == 1
wait 3.2                          # the steering hand comes 3 s into the game
expect /tutorial/hand == 0
dump
touch down 0.5 0.6
touch move 0.4 0.6
wait 1
touch move 0.6 0.6
wait 1
touch move 0.5 0.6
touch up
wait 6
expect /tutorial/step == Transition
wait 3.2
)" + Shows("Eatfood", 1) + R"(
wait 9
)" + Shows("SizeUpgrade", 2) + R"(
tap SizeUpgradeButton
expect /attributes/Size/level == 1
wait 3.2
expect /tutorial/step == LevelUp
wait 1
expect /tutorial/hand == 3
dump
tap LevelUpButton
wait 1
tap LevelUpFreeCollectButton     # free while the tutorial holds the window
expect /level == 1
wait 3.2
)" + Shows("Jump", 4) + R"(
wait 5
)" + Shows("JumpShark", 5) + R"(
)" + Jumps() + R"(
expect /player/jumps == 3
wait 3.2
)" + Shows("EatSeagull", 6) + R"(
wait 26
)" + DumpsEvery(16, 0.5) + R"(          # the gull is let go: 30 s after the step began the message shows for 3 s
wait 3.5
expect /tutorial/step == Sharknado
dump
wait 9                            # the shark eats five on its way
expect /tutorial/step == SharknadoClick
expect /tutorial/hand == 8
expect /bonus/meter/full == true
dump
tap SharknadoMeterButton
wait 1
expect /bonus/sharknado/running == true
expect /tutorial/hand == -1
wait 20.5
expect /bonus/sharknado/running == false
expect /tutorial/step == TutorialChest
dump
wait 17
expect /tutorial/step == UnlockChest
expect /tutorial/hand == 10
expect /chests/0/ready == true
dump
tap ChestSlot0
wait 1
tap ChestCollectButton
wait 0.5
expect /tutorial/step == UnlockShark
expect /level == 6
expect /store/LVL == 6
expect /tutorial/hand == 11
dump
tap SharkShopButton
expect /tutorial/step == finished
expect /store/bTutorialCompleted == 1
dump
restart
wait 3
expect /scene == Game
expect /tutorial/step == finished
expect /tutorial/running == false
dump
)";
    // The last argument is what sets this run apart from the others, which leave it out and start
    // past the tutorial. The assert stops here on failure, since the dumps of a broken run would
    // only add misleading errors.
    const ScenarioRun run = RunScenario(ScenarioFolder(), script, "", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The steps in the order the dumps saw them, each once, without the pauses between them.
    const std::vector<nlohmann::json> all = ScenarioDumps(run.output);
    std::vector<nlohmann::json> dumps;
    std::vector<std::string> steps;
    bool gullMissedShown = false;
    for (const nlohmann::json& d : all) {
        // A dump with no step counts as "none", which then shows up in the list and fails the
        // comparison.
        const std::string step = d.value("/tutorial/step"_json_pointer, std::string("none"));
        // The dump is const, and indexing a const object by a missing key is undefined, so
        // contains has to come first.
        if (d["widgets"].contains("TutorialGullMissedText"))
            gullMissedShown = gullMissedShown || d["widgets"]["TutorialGullMissedText"]["text"] == "The gull got away! Jump sooner next time";
        // This comes after the message check because the gull samples repeat EatSeagull and are
        // dropped here. "finished" may repeat: one dump is from before the restart and one from
        // after.
        if (step == "Transition" || (!steps.empty() && steps.back() == step && step != "finished")) continue;
        steps.push_back(step);
        dumps.push_back(d);
    }
    EXPECT_TRUE(gullMissedShown) << "the missed gull's message";
    const std::vector<std::string> expected = {"Movement", "Eatfood", "SizeUpgrade", "LevelUp", "Jump", "JumpShark",
                                               "EatSeagull", "Sharknado", "SharknadoClick", "TutorialChest", "UnlockChest", "UnlockShark",
                                               "finished", "finished"};
    EXPECT_EQ(steps, expected);
    // Guards the fixed indexes below, which match positions in the expected list: 0 is Movement, 5
    // JumpShark, 11 UnlockShark.
    ASSERT_EQ(dumps.size(), expected.size());
    EXPECT_FALSE(dumps[0]["widgets"].contains("SharkShopButton")) << "the shop waits for its step";
    EXPECT_TRUE(dumps[11]["widgets"].contains("SharkShopButton"));
    // Each step's dump shows its own help on the tutorial's layer.
    EXPECT_TRUE(dumps[1]["widgets"].contains("TutorialEatfoodHelp"));
    EXPECT_TRUE(dumps[5]["widgets"].contains("TutorialJumpSharkHelp"));
    // The second "finished", taken after the restart.
    const nlohmann::json& restarted = dumps.back();
    EXPECT_FALSE(restarted["widgets"].contains("TutorialCanvas")) << "no tutorial after the restart";
    EXPECT_TRUE(restarted["widgets"]["SharkShopButton"]["interactable"].get<bool>());
    EXPECT_EQ(restarted["store"]["bTutorialCompleted"], 1);
}

// The bot and every other scenario start past the tutorial: the shop is there from the start.
TEST(TutorialScenario, SkippingStartsAsAPlayerPastTheTutorial) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 4
expect /tutorial/step == finished
expect /store/bTutorialCompleted == 1
expect /widgets/SharkShopButton/interactable == true
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
