// Whole-game costs: one frame of the game scene (updates, physics steps, recentring) with the
// spawners' normal load and with 2,000 live prey, the prey's own share of a frame (their pace and
// the flyers' loops), and how fast the bot plays headless.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameCore.h"
#include "game/debug/AutoPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/world/PreyLibrary.h"
#include "game/world/PreyPacer.h"

namespace {
struct Game {
    // The services outlive the engine: quitting components still save and pulse on the way out.
    MemoryStore store;
    ManualClock clock;
    CountingHaptics haptics;
    RecordingPageOpener pages;
    Engine engine;
    GameContent content;
    Game() {
        Log::SetMinimumLevel(LogLevel::Warning);
        engine.store = &store;
        engine.clock = &clock;
        engine.haptics = &haptics;
        engine.pages = &pages;
        engine.input.screenWidth = 540;
        engine.input.screenHeight = 960;
        std::string error;
        LoadGameContent(DefaultContentFolder(), content, error);
        RegisterGameScenes(engine, content);
        engine.LoadScene(kGameScene);
        for (int i = 0; i < 240; i++) engine.Tick(1.0 / 120);
    }
};

void BM_GameFrameNormalLoad(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.engine.Tick(1.0 / 120);
    state.counters["share_of_120Hz_frame_%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 12000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameNormalLoad)->Unit(benchmark::kMicrosecond);

void BM_GameFrame2000Prey(benchmark::State& state) {
    Game game;
    Scene& scene = *game.engine.ActiveScene();
    PreyLibrary& library = scene.System<PreyLibrary>();
    Random r(5);
    GameObject* field = scene.CreateObject("BenchField");
    const size_t before = scene.FindComponents<FoodObject>().size();
    for (size_t i = before; i < 2000; i++)
        library.Spawn("SmallFish", field, {r.Range(-12.0f, 12.0f), 0, r.Range(20.0f, 420.0f)});
    state.counters["live_prey"] = static_cast<double>(scene.FindComponents<FoodObject>().size());
    for (auto _ : state) game.engine.Tick(1.0 / 120);
    state.counters["share_of_120Hz_frame_%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 12000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrame2000Prey)->Unit(benchmark::kMicrosecond);

// Only what the prey themselves cost in a frame of the normal load: the pacer's steps of the
// wandering fish and swimmers, and the tweens that fly the gulls and planes round their loops.
void BM_PreyShareOfAFrame(benchmark::State& state) {
    Game game;
    Scene& scene = *game.engine.ActiveScene();
    PreyPacer& pacer = scene.System<PreyPacer>();
    const float dt = 1.0f / 120;
    size_t stepped = 0;
    for (auto _ : state) {
        pacer.AfterFrame();
        scene.tweens.Tick(dt, dt);
        stepped += pacer.SteppedLastFrame();
    }
    state.counters["paced_prey"] = static_cast<double>(pacer.Count());
    state.counters["steps_per_frame"] = static_cast<double>(stepped) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(scene.tweens.Count());
}
BENCHMARK(BM_PreyShareOfAFrame)->Unit(benchmark::kMicrosecond);

void BM_AutoplaySpeed(benchmark::State& state) {
    Game game;
    GameCore::instance->gameObject->AddComponent<AutoPlayer>();
    double gameSeconds = 0, realSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1200; i++) game.engine.Tick(1.0 / 120);  // 10 s of play
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += 10;
    }
    state.counters["game_seconds_per_real_second"] = gameSeconds / realSeconds;
}
BENCHMARK(BM_AutoplaySpeed)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
