#pragma once
// Lets the player bot play the whole game: it answers the first-launch windows and joins each
// game scene once. Called after every frame by the runner and the windowed game with --autoplay.
#include "game/debug/AutoPlayer.h"

class BalanceRecorder;
class Engine;

struct AutoplaySettings {
    AutoPlayer::Profile profile = AutoPlayer::Profile::Plain;
    BalanceRecorder* recorder = nullptr;  // the minutes of the game are booked here when set
};

void DriveAutoplay(Engine& engine, const AutoplaySettings& settings = {});
