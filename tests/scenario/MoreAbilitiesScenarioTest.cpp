#include <gtest/gtest.h>

#include "scenario/ScenarioSupport.h"

// Each of the four abilities through the real binary: the shark that carries it is chosen (owned by a
// debug write, selected over a restart), its charge is taken through the reward dispatcher, its button
// switches it on, and the dump shows what it ate and its charge running down and stored.
TEST(MoreAbilitiesScenario, SuctionLaserFireBreathAndGrowEatAndDrain) {
    const ScenarioRun run = RunScenario(ScenarioFolder(), R"(
wait 1.2
tap TermsAcceptButton
tap ConsentAcceptButton
wait 1
debug set Shark-2 int 1
debug set Shark-3 int 1
debug set Shark-4 int 1
debug set Shark-5 int 1

# The neon shark: the laser eye. A fish in line with each eye, well beyond the jaws.
debug set SharkSelectedID int 5
restart
wait 2.5
debug spawning off
expect /abilities/LaserEye/carried == true
debug reward LaserEye
expect /store/bFirstSnakelaser == 1
expect /abilities/LaserEye/seconds == 6
tap LaserEyeButton
debug spawn SmallFish 14 -0.5
debug spawn SmallFish 16 0.5
wait 1
expect /abilities/LaserEye/on == true
expect /abilities/LaserEye/preyEaten == 2
expect /abilities/LaserEye/seconds < 5.1
tap LaserEyeButton
expect /abilities/LaserEye/on == false
expect /store/SnakeLaserAmount < 5.1

# The megalodon: the fire breath. A fish inside the flame, ahead of the jaws.
debug set SharkSelectedID int 4
restart
wait 2.5
debug spawning off
debug reward SnakeFireBreath
expect /store/bFirstSnakeFireBreath == 1
tap SnakeFireBreathButton
debug spawn SmallFish 6 0
wait 0.5
expect /abilities/SnakeFireBreath/burning == true
expect /abilities/SnakeFireBreath/preyEaten == 1
expect /abilities/SnakeFireBreath/seconds < 5.6
tap SnakeFireBreathButton
expect /abilities/SnakeFireBreath/burning == false
expect /store/SnakeFireBreathAmount < 5.6

# The sand shark: suction. Fish off to both sides are pulled into the jaws.
debug set SharkSelectedID int 2
restart
wait 2.5
debug spawning off
debug reward Snakepump
expect /store/bFirstSnakepump == 1
tap SnakeBlowButton
debug spawn SmallFish 8 4
debug spawn SmallFish 9 -4
wait 2
expect /abilities/SnakeBlow/magnetOn == true
expect /abilities/SnakeBlow/preyEaten >= 1
expect /abilities/SnakeBlow/seconds < 4.1
tap SnakeBlowButton
expect /abilities/SnakeBlow/magnetOn == false
expect /store/SnakePumpAmount < 4.1

# The whale shark: grow. A tuna too big for the shark at rest goes down once it has grown.
debug set SharkSelectedID int 3
restart
wait 2.5
debug spawning off
debug reward SnakeGrow
expect /store/bFirstSnakeGrow == 1
expect /player/sizeToEat < 2.8
tap SnakeGrowButton
wait 3
expect /abilities/SnakeGrow/sizeMultiplier > 1.9
expect /player/sizeToEat > 2.8
debug spawn Tuna 6 0
wait 1
expect /player/refused == 0
expect /player/eaten >= 1
expect /abilities/SnakeGrow/seconds < 6.6
tap SnakeGrowButton
wait 3
expect /abilities/SnakeGrow/sizeMultiplier < 1.01
expect /store/SnakeGrowAmount < 6.6
dump
)");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
