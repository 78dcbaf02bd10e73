// The windowed game: the SDL window, the GL renderer, the speakers, and the frame loop.
// With --screenshot (or a script's screenshot command) it draws, saves a PNG and exits.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/DesktopPageOpener.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/Window.h"
#include "engine/platform/WritePng.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundBank.h"
#include "game/debug/Autoplay.h"
#include "game/tutorial/TutorialManager.h"

namespace {
// The window is declared first because members are destroyed in reverse order: the GL renderer
// goes while the window it draws into still exists.
struct Display {
    Window window;
    GlRenderer renderer;
    DrawList2D canvas;

    // A size of zero keeps the one WindowOptions starts with. The window must open first, since
    // the renderer loads its GL functions through it; false means one of the two steps failed.
    bool Open(const RunOptions& options) {
        WindowOptions shape;
        shape.title = "Shark Ocean";
        if (options.windowWidth > 0) shape.width = options.windowWidth;
        if (options.windowHeight > 0) shape.height = options.windowHeight;
        if (!window.Open(shape)) return false;
        return renderer.Init(&Window::GetProcAddress, window.isDesktopGl());
    }
    // Reads the drawable size anew on each call, so a resize reaches both the input and the
    // renderer. Without an active scene nothing is drawn. Swapping is left to the caller.
    void Draw(Engine& engine) {
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        engine.input.screenWidth = w;
        engine.input.screenHeight = h;
        Scene* scene = engine.ActiveScene();
        if (!scene) return;
        scene->System<UiSystem>().BuildDrawList(canvas);
        renderer.Render(*scene, &canvas, w, h);
    }
    // Returns an empty text on success. The pixels are read before Swap, because the back buffer's
    // contents are undefined after it.
    std::string Capture(Engine& engine, const std::string& path) {
        Draw(engine);
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        if (!renderer.ReadPixels(pixels, w, h)) return "screenshot: the picture could not be read";
        if (!WritePng(path, w, h, pixels)) return "screenshot: cannot write " + path;
        window.Swap();
        return "";
    }
};
}  // namespace

int RunDesktop(const RunOptions& options, const GameContent& content) {
    Display display;
    if (!display.Open(options)) {
        std::fprintf(stderr, "no window could be opened (set SDL_VIDEODRIVER=offscreen to run without a display,"
                             " or use --headless)\n");
        return 4;
    }
    DesktopHaptics haptics;
    DesktopPageOpener pages;

    // Scripted and screenshot runs step fixed frames like the headless runner, so they repeat exactly.
    if (!options.scriptPath.empty() || !options.screenshotPath.empty()) {
        // The runner builds its own session, which keeps its silent haptics and pages; the two
        // devices above serve interactive play.
        HeadlessRunner runner(options, content);
        int w = 0, h = 0;
        display.window.DrawableSize(w, h);
        runner.screenWidth = w;
        runner.screenHeight = h;
        // Looks the session up at each call, because a script's restart or crash command replaces
        // it.
        runner.screenshot = [&](const std::string& path) { return display.Capture(runner.session().engine, path); };
        if (!options.scriptPath.empty()) return runner.Run();
        // The default 2.0 seconds at 1/120 s a frame makes 240 frames; rounding absorbs the
        // floating-point error of the division.
        runner.Frames(std::lround(options.screenshotAfter / HeadlessRunner::kFrameSeconds));
        const std::string error = display.Capture(runner.session().engine, options.screenshotPath);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("screenshot written to %s\n", options.screenshotPath.c_str());
        return 0;
    }

    // Declared after haptics and pages, so it is destroyed before them and the engine's pointers
    // to them stay valid to the end.
    GameSession session(options.storePath, options.seed, content, 0);
    if (options.SkipsTutorial()) TutorialManager::MarkFinished(session.store());
    session.engine.haptics = &haptics;
    session.engine.pages = &pages;
    SdlAudioDevice speakers;
    speakers.Open();
    // Every sound is made now, so the first play of a long one (a tune) never stalls a frame.
    SoundBank::Shared()->Prepare();

    using clock = std::chrono::steady_clock;
    // Taken after the sounds are made, or the first dt would include that wait.
    auto last = clock::now();
    while (!display.window.quitRequested && !session.engine.quitRequested) {
        // Events come before Tick, so the game already sees this frame's input.
        display.window.PollEvents(session.engine);
        const auto now = clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        session.engine.Tick(dt);
        if (options.autoplay) DriveAutoplay(session.engine);
        session.audio.Update(static_cast<float>(dt));
        speakers.Pump(session.audio);
        display.Draw(session.engine);
        display.window.Swap();
        // Vsync paces most displays; this holds the game's asked-for rate where it does not.
        const int fps = std::max(1, session.engine.time.targetFrameRate);
        // Counted from the frame's start, so work and vsync use up the same budget: at 60 frames a
        // second, 10 ms of work leaves about 6.7 ms to sleep. The minimum of 1 above keeps the
        // division from zero.
        const auto frameEnd = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
    }
    // The destructor quits too, but only after speakers is gone; here the devices all still exist
    // while components hear the quit.
    session.Quit();
    return 0;
}
