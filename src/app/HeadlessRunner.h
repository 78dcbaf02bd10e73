#pragma once
// The game without a window: fixed frames of 1/120 s, no sleeping, the null audio device, and a
// script of commands (see README) that drives it and checks the dump.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "engine/audio/NullAudioDevice.h"

class BalanceRecorder;

class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 120.0;
    // Screen size the runner's touches are measured against (the desktop window's size).
    int screenWidth = 540;
    int screenHeight = 960;
    // Set by the windowed runner: takes a screenshot to the path, returns an error text.
    std::function<std::string(const std::string&)> screenshot;
    // Set by the windowed runner: called after each frame (draws it).
    std::function<void()> afterFrame;

    HeadlessRunner(const RunOptions& options, const GameContent& content);
    ~HeadlessRunner();

    // Runs the script, or plays for the options' minutes and dumps. Returns the exit code.
    int Run();
    // Runs script text; `source` names it in error lines. Returns the exit code.
    int RunScript(const std::string& text, const std::string& source);

    GameSession& session() { return *current; }
    void Frames(long count);
    std::string DumpLine();
    // One JSON line: what the player bot achieved.
    std::string AutoplaySummary(double realSeconds);

private:
    std::string Execute(const std::vector<std::string>& words);
    std::string Expect(const std::vector<std::string>& words);
    void Restart(bool crash);
    // With --autoplay: answers the first-launch windows and puts the bot in each game scene.
    void DriveAutoplay();

    RunOptions options;
    GameContent content;
    // With --csv. Declared before the session: coins that land as the game quits still reach it.
    std::unique_ptr<BalanceRecorder> recorder;
    std::unique_ptr<GameSession> current;
    NullAudioDevice audioDevice;
};
