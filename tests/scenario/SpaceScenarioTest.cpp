#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scenario/ScenarioSupport.h"

namespace {
// One finger's drag down the middle of the screen in `moves` even steps (y is 0 at the top), lifted
// at the end; the frames after each line let a physics step see every move and the lift.
std::string Drag(float fromY, float toY, int moves) {
    char line[64];
    std::snprintf(line, sizeof line, "touch down 0.5 %.2f\nframes 3\n", static_cast<double>(fromY));
    std::string out = line;
    for (int i = 1; i <= moves; i++) {
        std::snprintf(line, sizeof line, "touch move 0.5 %.2f\nframes 3\n",
                      static_cast<double>(fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(moves)));
        out += line;
    }
    return out + "touch up\nframes 3\n";
}
}  // namespace

// The way to space through the real game: the three conditions set with debug commands, a drag up
// that makes the shark jump, the climb, prey laid high above the old sea and eaten there, and a
// restart that begins in the ocean again with the way up still open.
TEST(SpaceScenario, ADragUpLeapsIntoSpaceWhereTheSharkEatsTheSpacePrey) {
    // Down deep with two drags, then three quick drags up: the shark breaks the surface and the jump
    // starts the climb.
    const ScenarioRun run = RunScenario(ScenarioFolder(), R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 2
expect /space/ready == false
expect /space/inSpace == false
# grown to 2000 in a quiet sea (no flying bonus to catch and read about): the big shark sinks to
# its surface line, deep enough to steer
debug spawning off
debug attribute Size 2000
wait 10
expect /player/jumps == 0
debug set BossID int 11
wait 0.5
expect /space/ready == false
debug set Shark-6 int 1
wait 0.5
expect /space/ready == true
expect /player/jumps == 0
expect /widgets/SwipeUpHintLabel/text == Swipe up to leap into space!
expect /space/planes == 0
)" + Drag(0.2f, 0.9f, 7) + Drag(0.2f, 0.9f, 7) + "wait 1.5\nexpect /player/jumps == 0\n" + Drag(0.65f, 0.05f, 6) +
                                             Drag(0.65f, 0.05f, 6) + Drag(0.65f, 0.05f, 6) + R"(debug spawning on
wait 1.5
expect /player/jumps == 1
expect /space/inTransition == true
expect /player/state == 3
expect /space/planes >= 1
wait 4
expect /space/inSpace == true
expect /space/inTransition == false
expect /player/state == 0
expect /player/shark/1 > 4700
expect /player/shark/1 < 5300
expect /space/prey > 100
expect /space/preyLowest >= 4900
expect /space/preyHighest <= 5200
expect /world/rain == false
wait 6
expect /space/eatenInSpace > 0
expect /space/planesLaid >= 2
dump
restart
wait 2
expect /scene == Game
expect /space/inSpace == false
expect /space/ready == true
expect /player/shark/1 < 1000
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
