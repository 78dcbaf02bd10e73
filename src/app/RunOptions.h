#pragma once
// The command line of shark-game.
#include <cstdint>
#include <string>

struct RunOptions {
    bool headless = false;
    uint64_t seed = 1;
    std::string storePath;    // empty: the player's data folder
    std::string scriptPath;
    bool autoplay = false;
    std::string profile;       // --profile offers|none: the bot takes every reward offer or none
    std::string csvPath;       // --csv: the bot's game is booked there a row a minute
    double minutes = 0;       // headless: how long to play without a script
    std::string screenshotPath;
    double screenshotAfter = 2.0;
    std::string contentFolder;
    bool verbose = false;     // routine log lines too, not only warnings and errors
    int windowWidth = 0;      // the window's size in pixels (0: the default portrait window)
    int windowHeight = 0;
    bool skipTutorial = false;  // start as a player past the first-run tutorial (the bot always does)

    bool SkipsTutorial() const { return skipTutorial || autoplay; }

    // Fills the options; false with a message for a bad command line.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
