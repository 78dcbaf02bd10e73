/*
 * Steps a game session in fixed time slices and drives it from script lines, from the bot, or by
 * simply letting it play. Run picks the mode; RunScript splits each line into words and hands them
 * to Execute, which changes the engine's input, clock or focus, or calls Frames to let game time
 * pass. Errors travel back as text, where an empty string means success, and the first one ends
 * the script. The session is replaced on a restart, so code here goes through the current pointer
 * and must not keep an engine reference across that.
 */
#include "app/HeadlessRunner.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/ui/UiSystem.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/Autoplay.h"
#include "game/debug/BalanceRecorder.h"
#include "game/debug/DebugCommands.h"
#include "game/scenes/GameScenes.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/tutorial/TutorialManager.h"

using nlohmann::json;

namespace {
// The whole text must be one finite number: "1.5x" fails because parsing stops at the x. Empty
// text needs its own test, since strtod would leave end on the terminator and look successful.
// errno is cleared first because strtod sets it on overflow but does not reset it. On false, out
// may still have been overwritten.
bool ToNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// Splits on whitespace with no quoting, so a file name with a space in it arrives as two words. A
// blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}
}  // namespace

// Options and content are copied into members, because Restart builds later sessions from them.
HeadlessRunner::HeadlessRunner(const RunOptions& o, const GameContent& c) : options(o), content(c) {
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        screenWidth = options.windowWidth;
        screenHeight = options.windowHeight;
    }
    current = std::make_unique<GameSession>(options.storePath, options.seed, content, 0);
    if (options.SkipsTutorial()) TutorialManager::MarkFinished(current->store());
    current->engine.input.screenWidth = screenWidth;
    current->engine.input.screenHeight = screenHeight;
    if (options.autoplay && !options.csvPath.empty()) recorder = std::make_unique<BalanceRecorder>(options.csvPath);
}

// Defined here, where BalanceRecorder is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
HeadlessRunner::~HeadlessRunner() = default;

// Game time advances by the fixed step whatever the real time, and a count of zero or less does
// nothing. The screen size is set again in each frame because Restart brings a new engine, and the
// windowed run changes the size after construction.
void HeadlessRunner::Frames(long count) {
    for (long i = 0; i < count; i++) {
        Engine& engine = current->engine;
        engine.input.screenWidth = screenWidth;
        engine.input.screenHeight = screenHeight;
        engine.Tick(kFrameSeconds);
        if (options.autoplay) DriveAutoplay();
        current->audio.Update(static_cast<float>(kFrameSeconds));
        audioDevice.Pump(current->audio, kFrameSeconds);
        if (afterFrame) afterFrame();
    }
}

// An empty profile keeps the default from AutoplaySettings. The recorder pointer is null without
// --csv. The leading :: below is needed, as this member's name hides the free function.
void HeadlessRunner::DriveAutoplay() {
    AutoplaySettings settings;
    if (options.profile == "offers") settings.profile = AutoPlayer::Profile::TakesOffers;
    if (options.profile == "none") settings.profile = AutoPlayer::Profile::TakesNoOffers;
    settings.recorder = recorder.get();
    ::DriveAutoplay(current->engine, settings);
}

// The bot's counts fall back to 0 when the active scene has no bot, but the other game figures are
// left out when their object does not exist, so a reader must expect missing keys.
std::string HeadlessRunner::AutoplaySummary(double realSeconds) {
    json s = json::object();
    Engine& engine = current->engine;
    s["gameSeconds"] = engine.time.time;
    s["realSeconds"] = realSeconds;
    // 600 game seconds played in 12 real ones give 50; the test avoids dividing by zero.
    s["speedup"] = realSeconds > 0 ? engine.time.time / realSeconds : 0.0;
    Scene* scene = engine.ActiveScene();
    AutoPlayer* bot = scene ? scene->FindComponent<AutoPlayer>() : nullptr;
    s["coinsEarned"] = bot ? bot->coinsEarned : 0;
    s["upgradesBought"] = bot ? bot->upgradesBought : 0;
    s["levelUps"] = bot ? bot->levelUps : 0;
    s["offersTaken"] = bot ? bot->offersTaken : 0;
    if (bot) s["rules"] = bot->acts;
    if (GameCore* core = GameCore::instance) {
        s["money"] = core->moneyAmount();
        if (core->levelManager) s["level"] = core->levelManager->currentLVL;
        json attributes = json::object();
        for (GameAttribute* a : {core->sizeAttribute, core->speedAttribute, core->strengthAttribute})
            if (a) attributes[a->attributeName] = a->currentLvl;
        s["attributes"] = attributes;
    }
    if (PlayerController* p = PlayerController::instance; p && p->sharkMouth) {
        s["preyEaten"] = p->sharkMouth->foodEaten;
        s["preyRefused"] = p->sharkMouth->foodRefused;
        s["jumps"] = p->jumpCounter;
    }
    if (scene)
        if (auto* z = scene->FindComponent<GlobalZController>()) s["recentrings"] = z->shifts;
    return s.dump();
}

std::string HeadlessRunner::DumpLine() { return DebugCommands::Dump(current->engine).dump(); }

// The same seed is used again, so the random sequence starts over, while the save keeps its
// progress.
void HeadlessRunner::Restart(bool crash) {
    // Read first, because the clock belongs to the session that is about to be destroyed.
    const int64_t offset = current->clock.offsetTicks;
    if (crash) current->Crash();
    else current->Quit();
    // Without this, make_unique would build the new session while the old one still existed.
    current.reset();
    current = std::make_unique<GameSession>(options.storePath, options.seed, content, offset);
    if (options.SkipsTutorial()) TutorialManager::MarkFinished(current->store());
}

// Takes the words "expect PATH OP VALUE" and returns an empty text when the comparison holds.
std::string HeadlessRunner::Expect(const std::vector<std::string>& w) {
    if (w.size() < 4) return "expect needs PATH OP VALUE";
    std::string expected = w[3];
    // Words are joined again with single spaces, so a value may contain spaces, but a run of
    // several counts as one.
    for (size_t i = 4; i < w.size(); i++) expected += " " + w[i];
    const json dump = DebugCommands::Dump(current->engine);
    json::json_pointer pointer;
    try {
        // The constructor throws on a malformed pointer, for instance one that does not start with
        // a slash.
        pointer = json::json_pointer(w[1]);
    } catch (const std::exception&) {
        return "expect: '" + w[1] + "' is not a JSON pointer";
    }
    // Tested before the lookup, since at() throws for a path that does not exist.
    if (!dump.contains(pointer)) return "expect: " + w[1] + " is not in the dump";
    const json actual = dump.at(pointer);
    const std::string& op = w[2];
    double want = 0;
    // Numbers are compared as numbers only when both sides are: 3 equals "3.0" here, though their
    // texts differ. Equality is exact, with no tolerance.
    const bool numeric = actual.is_number() && ToNumber(expected, want);
    bool ok;
    if (numeric) {
        const double got = actual.get<double>();
        if (op == "==") ok = got == want;
        else if (op == "!=") ok = got != want;
        else if (op == "<") ok = got < want;
        else if (op == "<=") ok = got <= want;
        else if (op == ">") ok = got > want;
        else if (op == ">=") ok = got >= want;
        else return "expect: unknown comparison '" + op + "'";
    } else {
        // Text, booleans and the rest compare as their JSON text; quotes around a string are optional.
        std::string got = actual.is_string() ? actual.get<std::string>() : actual.dump();
        // A script's "Level 2" in quotes was split and rejoined with its quotes, so one outer pair
        // is removed. The length test keeps a lone quote from counting as both ends.
        std::string exp = expected;
        if (exp.size() >= 2 && exp.front() == '"' && exp.back() == '"') exp = exp.substr(1, exp.size() - 2);
        if (op == "==") ok = got == exp;
        else if (op == "!=") ok = got != exp;
        else if (op == "<" || op == "<=" || op == ">" || op == ">=")
            return "expect: " + w[1] + " is " + actual.dump() + ", which is not a number to compare with " + expected;
        else return "expect: unknown comparison '" + op + "'";
    }
    if (!ok) return "expect failed: " + w[1] + " is " + actual.dump() + ", wanted " + op + " " + expected;
    return "";
}

// Needs at least one word; RunScript skips empty lines for that reason. Apart from wait, frames
// and key, the commands step no frames, so a script has to let time pass itself between, say,
// touch down and touch up.
std::string HeadlessRunner::Execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    Engine& engine = current->engine;
    // Also false when the word is missing, so callers need no separate bounds check.
    auto number = [&](size_t i, double& out) { return i < w.size() && ToNumber(w[i], out); };
    double a = 0, b = 0;
    if (cmd == "wait") {
        if (w.size() != 2 || !number(1, a) || a < 0) return "wait needs seconds";
        // Rounds to the nearest frame: 0.5 seconds is 60 frames, while 0.004 is 0.48 of a frame
        // and runs none.
        Frames(std::lround(a / kFrameSeconds));
    } else if (cmd == "frames") {
        if (w.size() != 2 || !number(1, a) || a < 0 || a != std::floor(a)) return "frames needs a whole number";
        Frames(static_cast<long>(a));
    } else if (cmd == "touch") {
        if (w.size() < 2) return "touch needs down, move or up";
        if (w[1] == "up") {
            // Lifts at the last pointer position, which is why "up" takes no coordinates.
            engine.input.PointerUp(engine.input.pointerPosition);
            return "";
        }
        if (w.size() != 4 || !number(2, a) || !number(3, b)) return "touch " + w[1] + " needs x and y from 0 to 1";
        // Fractions become pixels: 0.5 0.25 on a 540 by 960 screen is the point (270, 240).
        const glm::vec2 p(static_cast<float>(a * screenWidth), static_cast<float>(b * screenHeight));
        if (w[1] == "down") engine.input.PointerDown(p);
        else if (w[1] == "move") engine.input.PointerMove(p);
        else return "touch needs down, move or up";
    } else if (cmd == "tap") {
        if (w.size() != 2) return "tap needs a widget name";
        Scene* scene = engine.ActiveScene();
        if (!scene) return "tap: no scene is running";
        std::string error;
        if (!scene->System<UiSystem>().Tap(w[1], error)) return "tap " + w[1] + ": " + error;
    } else if (cmd == "key") {
        if (w.size() != 2 || w[1] != "space") return "key knows only space";
        engine.input.spaceDown = true;
        // The press must last through one frame for Tick to see it, and is then cleared so that
        // later frames do not take it for a new one.
        engine.input.spacePressed = true;
        Frames(1);
        engine.input.spacePressed = false;
    } else if (cmd == "clock") {
        if (w.size() != 2 || !number(1, a)) return "clock needs seconds, e.g. +3600 or -60";
        // Adds to the offset, so two +60 commands move the clock by 120 seconds. Frame time is
        // untouched.
        current->clock.offsetTicks += static_cast<int64_t>(a * static_cast<double>(kTicksPerSecond));
    } else if (cmd == "focus") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return "focus needs on or off";
        engine.SetFocus(w[1] == "on");
    } else if (cmd == "debug") {
        std::vector<std::string> rest(w.begin() + 1, w.end());
        if (!rest.empty() && rest[0] == "state") std::printf("%s\n", DumpLine().c_str());
        return DebugCommands::Run(engine, rest);
    } else if (cmd == "restart" || cmd == "crash") {
        if (w.size() != 1) return cmd + " takes no arguments";
        // Destroys the engine that the reference above points to; nothing may use that reference
        // after this call.
        Restart(cmd == "crash");
    } else if (cmd == "dump") {
        std::printf("%s\n", DumpLine().c_str());
        // Flushed at once, so a program reading through a pipe gets the line while the script is
        // still running.
        std::fflush(stdout);
    } else if (cmd == "expect") {
        return Expect(w);
    } else if (cmd == "screenshot") {
        if (w.size() != 2) return "screenshot needs a file name";
        // Calling an empty std::function would throw, so a run without a renderer is answered with
        // an error text.
        if (!screenshot) return "screenshot needs a renderer: run with a window (or SDL_VIDEODRIVER=offscreen) instead of --headless";
        return screenshot(w[1]);
    } else {
        return "unknown command '" + cmd + "'";
    }
    return "";
}

// Returns 0 when all lines pass, or 2 at the first failure, leaving the rest unrun. Blank and
// comment lines are counted too, so the number matches the file.
int HeadlessRunner::RunScript(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        // A # cuts the line wherever it stands, even inside quotes, so no value can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto words = Words(line);
        if (words.empty()) continue;
        const std::string error = Execute(words);
        if (!error.empty()) {
            std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), number, error.c_str());
            return 2;
        }
    }
    return 0;
}

int HeadlessRunner::Run() {
    // Tested before playing, so a long run is not spent on a file that cannot be written.
    if (recorder && !recorder->ok()) return 2;  // the recorder said what it cannot write
    const auto started = std::chrono::steady_clock::now();
    // Looks up the session when called, so after a restart it reports the latest one. The recorder
    // is finished before the summary is printed.
    auto summary = [&] {
        if (!options.autoplay) return;
        if (recorder) recorder->Finish(current->engine);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%s\n", AutoplaySummary(real).c_str());
    };
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath);
        if (!in) {
            std::fprintf(stderr, "cannot read script %s\n", options.scriptPath.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        const int code = RunScript(text.str(), options.scriptPath);
        // A failed script prints no summary and leaves the recorder unfinished.
        if (code == 0) summary();
        return code;
    }
    // Zero counts as not given: the bot then plays 10 minutes, which is 72000 frames, and a plain
    // run gets the 2-second minimum below, which is 240.
    const double minutes = options.minutes > 0 ? options.minutes : (options.autoplay ? 10.0 : 0.0);
    Frames(std::lround(std::max(minutes * 60.0, 2.0) / kFrameSeconds));
    if (options.autoplay) summary();
    else std::printf("%s\n", DumpLine().c_str());
    return 0;
}
