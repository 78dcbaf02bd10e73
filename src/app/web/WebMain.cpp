// The game in the phone browser: the page's canvas and WebGL2, the saved game in local storage, Web
// Audio, and the frame loop driven by the browser's animation frames.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "app/SaveNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/platform/web/WebPageOpener.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/store/LocalStorageStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundBank.h"
#include "game/debug/DebugCommands.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"

// The page (index.html) shows the game once the first frame is drawn, or a message when it cannot start.
// clang-format off
EM_JS(void, SharkPageFirstFrame, (), {
    if (Module.sharkFirstFrame) Module.sharkFirstFrame();
});
EM_JS(void, SharkPageFail, (const char* message), {
    if (Module.sharkFail) Module.sharkFail(UTF8ToString(message));
});
// The phone's notch and home indicator as the page reads them (env(safe-area-inset-*)), in drawing-buffer
// pixels of the canvas: left, top, right, bottom.
EM_JS(void, SharkPageSafeInsets, (float* out), {
    const insets = Module.sharkSafeInsets ? Module.sharkSafeInsets() : [0, 0, 0, 0];
    for (let i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = insets[i];
});
// ?verbose=1 on the page's address asks for the routine log lines as well.
EM_JS(int, SharkPageVerbose, (), {
    return /[?&]verbose=(1|true|yes)(&|$)/.test(location.search) ? 1 : 0;
});
// clang-format on

namespace {
struct WebGame {
    GameContent content;
    WebCanvas canvas;
    GlRenderer renderer;
    DrawList2D drawList;
    Engine engine;
    AudioSystem audio;
    SystemClock clock;
    WebHaptics haptics;
    WebPageOpener pages;
    WebAudioDevice speakers;
    std::unique_ptr<KeyValueStore> store;
    double lastMs = 0;
    bool drewFrame = false;
    std::string dumpText;

    void Frame() {
        const double nowMs = emscripten_get_now();
        const double dt = (nowMs - lastMs) / 1000.0;
        lastMs = nowMs;
        int w = 0, h = 0;
        canvas.UpdateSize(w, h);
        engine.input.screenWidth = w;
        engine.input.screenHeight = h;
        if (Scene* scene = engine.ActiveScene()) {
            glm::vec4 insets{0};
            SharkPageSafeInsets(&insets.x);
            for (Canvas* c : scene->System<UiSystem>().Canvases()) c->safeInsets = insets;
        }
        engine.Tick(dt);
        audio.Update(static_cast<float>(dt));
        speakers.Pump(audio);
        if (Scene* scene = engine.ActiveScene()) {
            scene->System<UiSystem>().BuildDrawList(drawList);
            renderer.Render(*scene, &drawList, w, h);
            if (!drewFrame) {
                SharkPageFirstFrame();
                // The sounds are made once the page shows something, not before: the wait is
                // spent with the first window on screen, and the first tune then starts without a stall.
                SoundBank::Shared()->Prepare();
            }
            drewFrame = true;
        }
        if (engine.quitRequested) {
            emscripten_cancel_main_loop();
            engine.Shutdown();
        }
    }
};

WebGame* game = nullptr;  // lives as long as the page

void RunFrame() { game->Frame(); }

void LogToConsole(LogLevel level, const std::string& line) {
    const int flags = EM_LOG_CONSOLE | (level == LogLevel::Error     ? EM_LOG_ERROR
                                        : level == LogLevel::Warning ? EM_LOG_WARN
                                                                     : 0);
    emscripten_log(flags, "%s", line.c_str());
}
}  // namespace

// The game's state for the page (and the web test): the same JSON as the runner's dump.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SharkDump() {
    if (!game) return "null";
    game->dumpText = DebugCommands::Dump(game->engine).dump();
    return game->dumpText.c_str();
}

// Where a shown widget is, in drawing-buffer pixels: {"x","y","w","h"}, or null when it is not on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SharkWidgetRect(const char* name) {
    static std::string text;
    text = "null";
    Scene* scene = game ? game->engine.ActiveScene() : nullptr;
    if (!scene) return text.c_str();
    for (Canvas* canvas : scene->System<UiSystem>().Canvases()) {
        if (!canvas->enabled()) continue;
        std::vector<UiNode> nodes;
        canvas->Collect(nodes);
        for (const UiNode& n : nodes) {
            if (n.object->name != name || n.alpha <= 0) continue;
            const UiRect r = n.ScreenRect();
            char buffer[160];
            std::snprintf(buffer, sizeof buffer, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", r.min.x, r.min.y,
                          r.size.x, r.size.y);
            text = buffer;
        }
    }
    return text.c_str();
}

// What the platform handed the engine: the finger (drawing-buffer pixels) and the focus.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SharkPlatform() {
    static char text[128];
    if (!game) return "null";
    const Input& in = game->engine.input;
    std::snprintf(text, sizeof text, "{\"x\":%.1f,\"y\":%.1f,\"pressed\":%s,\"focused\":%s}", in.pointerPosition.x,
                  in.pointerPosition.y, in.pointerPressed ? "true" : "false",
                  game->engine.hasFocus() ? "true" : "false");
    return text;
}

int main() {
    Log::SetSink(&LogToConsole);
    // Routine lines only with ?verbose=1 on the page's address.
    Log::SetVerbose(SharkPageVerbose() != 0);
    game = new WebGame();
    Font::directory = "/assets";
    std::string error;
    if (!LoadGameContent("/content", game->content, error)) {
        Log::Error("start-up error: %s", error.c_str());
        SharkPageFail(("The game could not start: " + error).c_str());
        return 1;
    }
    if (!game->canvas.Open()) {
        SharkPageFail("This browser cannot show the game: it needs WebGL 2, which is switched off or missing here.");
        return 1;
    }
    if (!game->renderer.Init(&WebCanvas::GetProcAddress, false)) {
        SharkPageFail("This browser's WebGL 2 lacks what the game needs to draw.");
        return 1;
    }
    game->store = LocalStorageStore::OpenBrowser(kStorageKeyPrefix);
    Engine& engine = game->engine;
    engine.store = game->store.get();
    engine.clock = &game->clock;
    engine.random.Seed(static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x5ea5ea5eULL);
    engine.haptics = &game->haptics;
    engine.pages = &game->pages;
    engine.audio = &game->audio;
    RegisterGameScenes(engine, game->content);
    engine.LoadScene(kStartupScene);
    game->canvas.Attach(engine);
    game->speakers.Open();
    game->lastMs = emscripten_get_now();
    // The browser's animation frames pace the loop (and pause it while the page is hidden).
    emscripten_set_main_loop(&RunFrame, 0, 0);
    return 0;
}
#endif
