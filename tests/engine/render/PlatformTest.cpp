/*
 * Drives the desktop window, page opener and haptics through their public calls and checks the
 * state and log lines they leave behind. The window tests queue synthetic SDL events, let
 * PollEvents carry them into the engine's input, focus and pause state or into quitRequested, then
 * read those back; EndFrame divides one simulated frame from the next. The other tests call the
 * object directly and count what it did, with the global log sink swapped out for the length of
 * the test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopPageOpener.h"
#include "engine/platform/Window.h"
#include "engine/scene/Engine.h"

namespace {

// The sink lambda holds `this`, so a capture must stay where it was built and not be copied. The
// destructor puts the previous sink back, so nested captures have to end in reverse order.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::Sink old;
    LogCapture() {
        old = Log::SetSink([this](LogLevel l, const std::string& s) { lines.push_back({l, s}); });
    }
    ~LogCapture() { Log::SetSink(old); }
    int Count(LogLevel level) const {
        int n = 0;
        for (auto& l : lines) n += l.first == level;
        return n;
    }
};

// Keeps every notification in order, so a repeated pause shows up as an extra entry.
struct PauseProbe : Component {
    std::vector<bool> seen;
    void OnPauseChanged(bool paused) override { seen.push_back(paused); }
};

// Feeds SDL events through a real offscreen window and reads what the engine saw.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this must come before Open. The 1
        // overrides a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.width = 64;
        o.height = 128;
        // A skip inside SetUp also keeps the test body from running, so no test sees an engine
        // without its scene.
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen window on this machine";
        engine.RegisterScene(0, "Empty", [this](Scene& s) { probe = s.CreateObject("Probe")->AddComponent<PauseProbe>(); });
        engine.LoadScene(0);
        engine.Tick(1.0 / 60);
        window.PollEvents(engine);  // drop whatever the window itself queued on opening
        engine.input.EndFrame();
    }
    // SDL_PushEvent copies the event into the queue, so the address of a local is enough.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Motion and button events keep their coordinates in different members of the SDL union, so
    // the type decides which are filled. Any type but motion is sent as a left button event.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // Members are destroyed in reverse order, so the engine goes before the window it was polled
    // from.
    Window window;
    Engine engine;
    PauseProbe* probe = nullptr;
};

TEST_F(WindowEvents, MouseIsTheFingerInDrawablePixels) {
    int dw = 0, dh = 0;
    window.DrawableSize(dw, dh);
    EXPECT_EQ(dw, 64);
    EXPECT_EQ(dh, 128);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    window.PollEvents(engine);
    EXPECT_TRUE(engine.input.pointerDown);
    EXPECT_TRUE(engine.input.pointerPressed);
    EXPECT_EQ(engine.input.pointerPosition, glm::vec2(10, 20));
    EXPECT_EQ(engine.input.screenWidth, 64);
    engine.input.EndFrame();
    Mouse(SDL_MOUSEMOTION, 30, 40);
    // Both events are handled in one poll, so the position checked below is the later one, (31,
    // 41).
    Mouse(SDL_MOUSEBUTTONUP, 31, 41);
    window.PollEvents(engine);
    EXPECT_FALSE(engine.input.pointerDown);
    EXPECT_TRUE(engine.input.pointerUp);
    EXPECT_FALSE(engine.input.pointerPressed);
    EXPECT_EQ(engine.input.pointerPosition, glm::vec2(31, 41));
}

TEST_F(WindowEvents, TouchesAreScaledToPixelsAndOnlyTheFirstFingerCounts) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    // SDL reports touches as fractions of the window: 0.5 * 64 = 32 and 0.25 * 128 = 32.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Push(e);
    e.tfinger.fingerId = 8;  // a second finger is ignored
    // y is still 0.25, so if this finger counted the position would be near (57.6, 32).
    e.tfinger.x = 0.9f;
    Push(e);
    window.PollEvents(engine);
    EXPECT_TRUE(engine.input.pointerPressed);
    EXPECT_EQ(engine.input.pointerPosition, glm::vec2(32, 32));
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 8;
    Push(e);
    window.PollEvents(engine);
    EXPECT_TRUE(engine.input.pointerPressed) << "lifting the ignored finger changes nothing";
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    Push(e);
    window.PollEvents(engine);
    // No EndFrame has run since the press, so the release itself has to clear the flag. The
    // position follows the release too: 0.25 * 64 = 16 and 0.5 * 128 = 64.
    EXPECT_FALSE(engine.input.pointerPressed);
    EXPECT_EQ(engine.input.pointerPosition, glm::vec2(16, 64));
}

TEST_F(WindowEvents, SpaceFocusMinimizeAndClose) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    window.PollEvents(engine);
    EXPECT_TRUE(engine.input.spaceDown);
    EXPECT_TRUE(engine.input.spacePressed);
    engine.input.EndFrame();
    key.type = SDL_KEYUP;
    Push(key);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window.PollEvents(engine);
    EXPECT_FALSE(engine.input.spacePressed);
    EXPECT_FALSE(engine.hasFocus());
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PollEvents(engine);
    EXPECT_TRUE(engine.hasFocus());
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    window.PollEvents(engine);
    // The exact list also shows that losing and regaining focus earlier sent no pause
    // notification.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false})) << "one pause per minimize, resumed on restore";
    EXPECT_FALSE(window.quitRequested);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    window.PollEvents(engine);
    EXPECT_TRUE(window.quitRequested);
}

TEST(DesktopPageOpener, StartsTheOpenerWithTheAddressAsOneArgument) {
    LogCapture log;
    DesktopPageOpener pages;
    const std::string marker = ::testing::TempDir() + "opened_page";
    std::remove(marker.c_str());
    // `touch` stands in for the browser opener: the address becomes the file it creates, which
    // proves it arrived as one argument and untouched by any shell (the ; would split a command).
    pages.program = "touch";
    pages.Open(marker + ";echo");
    EXPECT_EQ(pages.launched, 1);
    // The opener runs as its own process, so the file may appear late: look every 10 ms, for about
    // 2 seconds at most.
    for (int i = 0; i < 200 && !std::ifstream(marker + ";echo").good(); i++) SDL_Delay(10);
    EXPECT_TRUE(std::ifstream(marker + ";echo").good());
    // A shell would have run touch on the plain marker and echo after it, leaving this file.
    EXPECT_FALSE(std::ifstream(marker).good());
    std::remove((marker + ";echo").c_str());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(DesktopPageOpener, MissingOpenerOrEmptyAddressWarns) {
    LogCapture log;
    DesktopPageOpener pages;
    pages.program = "no-such-opener-for-shark-pages";
    pages.Open("https://example.org");
    // This program exists, so the second warning can only come from the empty address.
    pages.program = "touch";
    pages.Open("");
    EXPECT_EQ(pages.launched, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(DesktopHaptics, CountsAndLogsPulsesOnlyWhenEnabled) {
    LogCapture log;
    Log::SetMinimumLevel(LogLevel::Info);
    DesktopHaptics h;
    h.Play(HapticPreset::LightImpact);
    h.Play(HapticPreset::HeavyImpact);
    h.enabled = false;
    h.Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(h.pulses, 2);
    ASSERT_EQ(log.Count(LogLevel::Info), 2);
    // lines holds all levels, so index 1 is the heavy pulse only while nothing else is logged. The
    // ASSERT above stops the test before an index out of range.
    EXPECT_NE(log.lines[1].second.find("heavy"), std::string::npos);
}

}  // namespace
