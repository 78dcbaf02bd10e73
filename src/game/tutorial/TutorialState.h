#pragma once
// The steps of the first-run tutorial, in the order it leads the player through them.
#include <cstdint>

enum class TutorialState : int32_t {
    Transition = -1,  // between steps
    Movement = 0,     // watch the steering demonstration
    Eatfood = 1,      // eat five prey
    SizeUpgrade = 2,  // buy a size upgrade
    LevelUp = 3,      // level up
    Jump = 4,         // watch the jump demonstration
    JumpShark = 5,    // jump three times
    EatSeagull = 6,   // eat a flying object
    Sharknado = 7,    // eat five prey towards the sharknado
    SharknadoClick = 8,  // start a sharknado and let it end
    TutorialChest = 9,   // eat a pirate chest
    UnlockChest = 10,    // open the chest
    UnlockShark = 11,    // get a new shark in the shop
};

constexpr int kTutorialSteps = 12;

// The step's name as the dump shows it.
const char* TutorialStateName(TutorialState state);
