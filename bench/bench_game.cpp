// Whole-game costs: one frame of the game scene (updates, physics steps, recentring) with the
// spawners' normal load and with 500, 2,000 and 8,000 live prey (and 2,000 around a sharknado, with
// abilities on, and in space), the prey's own share of a frame
// (their pace and the flyers' loops), and how fast the bot plays a whole game headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "engine/store/MemoryStore.h"
#include "game/abilities/SnakeBlowController.h"
#include "game/abilities/SnakeFireBreath.h"
#include "game/abilities/SnakeFireBreathController.h"
#include "game/abilities/SnakeLaserController.h"
#include "game/bonus/SharknadoUI.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/debug/AutoPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/world/PreyLibrary.h"
#include "game/world/FoodSpawners.h"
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
        TutorialManager::MarkFinished(store);  // as the runner's autoplay: a player past the first run
        RegisterGameScenes(engine, content);
        engine.LoadScene(kGameScene);
        for (int i = 0; i < 240; i++) engine.Tick(1.0 / 120);
    }
};

void BM_GameFrameNormalLoad(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.engine.Tick(1.0 / 120);
    state.counters["live_prey"] = static_cast<double>(game.engine.ActiveScene()->FindComponents<FoodObject>().size());
}
BENCHMARK(BM_GameFrameNormalLoad)->Unit(benchmark::kMicrosecond);

// The stretch of sea around the shark, from 20 m behind it to 380 m ahead, laid as the spawners lay
// it: in strips of 10 m, each the parent of the prey on it. The shark swims on through it, so once a
// second (outside the timing) the strips it has left behind move to the front with the prey still on
// them, as the spawners drop the planes behind and lay new ones ahead; after a recentring the whole
// field moves back around the shark. So every figure is taken over the same sea, whatever the number of
// frames the timing runs: never the shark alone past the end of a field it has eaten through.
constexpr int kStrips = 40;
constexpr float kStripLength = 10, kFieldBehind = 20;
float SharkZ() { return PlayerController::instance->shark->transform.position().z; }

// Moves the strips outside the window around the shark, with their prey, into its empty cells.
void KeepFieldAroundShark(const std::vector<GameObject*>& strips) {
    const int first = static_cast<int>(std::floor((SharkZ() - kFieldBehind) / kStripLength));
    std::vector<bool> taken(kStrips, false);
    std::vector<GameObject*> stale;
    for (GameObject* strip : strips) {
        const int cell = static_cast<int>(std::lround(strip->transform.localPosition().z / kStripLength)) - first;
        if (cell >= 0 && cell < kStrips && !taken[static_cast<size_t>(cell)])
            taken[static_cast<size_t>(cell)] = true;
        else
            stale.push_back(strip);
    }
    for (int cell = 0; cell < kStrips && !stale.empty(); cell++) {
        if (taken[static_cast<size_t>(cell)]) continue;
        GameObject* strip = stale.back();
        stale.pop_back();
        strip->transform.SetLocalPosition({0, 0, kStripLength * static_cast<float>(first + cell)});
    }
}

// The strips, laid around the shark.
std::vector<GameObject*> MakeField(Scene& scene) {
    std::vector<GameObject*> strips;
    for (int i = 0; i < kStrips; i++) {
        strips.push_back(scene.CreateObject("BenchStrip"));
        strips.back()->transform.SetLocalPosition({0, 0, -1e6f});  // nowhere: laid below
    }
    KeepFieldAroundShark(strips);
    return strips;
}

// Prey of `kind` on the strips until the scene holds `wanted` prey (small fish at the surface by default).
struct FieldPrey {
    const char* kind = "SmallFish";
    float halfWidth = 12, height = 0, heightRange = 0;
};
void FillField(Scene& scene, const std::vector<GameObject*>& strips, Random& r, size_t wanted, FieldPrey prey = {}) {
    PreyLibrary& library = scene.System<PreyLibrary>();
    for (size_t i = scene.FindComponents<FoodObject>().size(); i < wanted; i++) {
        const float z = r.Range(0.0f, kStripLength * kStrips);
        const int strip = std::min(kStrips - 1, static_cast<int>(z / kStripLength));
        const float y = prey.height + r.Range(0.0f, prey.heightRange);
        library.Spawn(prey.kind, strips[static_cast<size_t>(strip)],
                      {r.Range(-prey.halfWidth, prey.halfWidth), y, z - kStripLength * static_cast<float>(strip)});
    }
}

// Times frames over a field kept around the shark and at state.range(0) live prey: filled up again
// each second outside the timing, after `beforeFill`. The count falls between fillings (and the
// spawners may add a few): live_prey is the mean of both ends of each second; paced_steps is how many
// prey the pacer stepped in a frame, on the mean.
void FieldFrames(benchmark::State& state, Game& game, const std::vector<GameObject*>& field, const FieldPrey& prey,
                 const std::function<void()>& beforeFill) {
    Scene& scene = *game.engine.ActiveScene();
    Random r(5);
    const size_t wanted = static_cast<size_t>(state.range(0));
    auto live = [&] { return static_cast<double>(scene.FindComponents<FoodObject>().size()); };
    beforeFill();
    FillField(scene, field, r, wanted, prey);
    const PreyPacer& pacer = scene.System<PreyPacer>();
    double counted = live(), steps = 0;
    int counts = 1, frame = 0;
    for (auto _ : state) {
        game.engine.Tick(1.0 / 120);
        steps += static_cast<double>(pacer.SteppedLastFrame());
        if (++frame % 120 != 0) continue;
        state.PauseTiming();
        counted += live();
        KeepFieldAroundShark(field);
        beforeFill();
        FillField(scene, field, r, wanted, prey);
        counted += live();
        counts += 2;
        state.ResumeTiming();
    }
    state.counters["live_prey"] = counted / counts;
    state.counters["paced_steps"] = steps / std::max(frame, 1);
}

// The frame with state.range(0) live prey, all in the same stretch of sea around the shark, so more
// prey is a more crowded sea. What the shark eats is made up each second, outside the timing.
void BM_GameFrameLivePrey(benchmark::State& state) {
    Game game;
    FieldFrames(state, game, MakeField(*game.engine.ActiveScene()), {}, [] {});
}
BENCHMARK(BM_GameFrameLivePrey)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// The same crowded sea with the shark spinning in a sharknado the whole time: the tornado draws in
// what the mouth can take and the mouth eats far more than it does swimming. A new sharknado starts
// (outside the timing) whenever one has ended.
void BM_GameFrameSharknado(benchmark::State& state) {
    Game game;
    SharknadoUI* meter = game.engine.ActiveScene()->FindComponent<SharknadoUI>();
    if (!meter) {
        state.SkipWithError("the game scene has no sharknado meter");
        return;
    }
    FieldFrames(state, game, MakeField(*game.engine.ActiveScene()), {}, [meter] {
        if (meter->bSharknadoActive) return;
        meter->foodEated = meter->foodRequire;
        meter->GivePlayerSharknadoEffect();
    });
    state.counters["spinning"] = meter->bSharknadoActive ? 1 : 0;
}
BENCHMARK(BM_GameFrameSharknado)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same sea of 2,000 prey with the fire breath, both laser beams and suction on at once, their
// charges topped up each second outside the timing.
void BM_GameFrameLivePreyAbilities(benchmark::State& state) {
    Game game;
    GameCore* core = GameCore::instance;
    const std::vector<SnakeAbilityController*> on = {core->snakeFireBreathController, core->snakeLaserController,
                                                     core->snakeBlowController};
    for (SnakeAbilityController* a : on) {
        a->ActivateAbility();
        a->bActive = true;
        a->EnableAbility();
    }
    FieldFrames(state, game, MakeField(*game.engine.ActiveScene()), {}, [&on] {
        for (SnakeAbilityController* a : on) a->seconds = a->maxSeconds;
    });
    state.counters["ability_eaten"] = static_cast<double>(core->snakeLaserController->Eaten() +
                                                          core->snakeFireBreathController->fireBreath->eaten);
}
BENCHMARK(BM_GameFrameLivePreyAbilities)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same with state.range(0) live prey in space: the shark at size 2000 has made the climb, the
// stretch around it holds space junk between the heights 4900 and 5200 across its wide lane, and the
// space spawner's own planes are taken away, so the count is the field's.
void BM_GameFrameSpacePrey(benchmark::State& state) {
    Game game;
    Scene& scene = *game.engine.ActiveScene();
    game.store.SetInt("BossID", 11);
    game.store.SetInt("Shark-6", 1);
    if (GameCore::instance) GameCore::instance->sizeAttribute->currentLvl = 2000;
    for (int i = 0; i < 2; i++) game.engine.Tick(1.0 / 120);
    PlayerController::instance->OnSharkJump.Invoke();
    for (int i = 0; i < 720; i++) game.engine.Tick(1.0 / 120);
    for (FoodSpawnerBase* s : scene.FindComponents<FoodSpawnerBase>()) {
        s->SetEnabled(false);
        for (auto& plane : s->spawnedFoodPlanes)
            if (plane) scene.Destroy(plane.Get());
    }
    game.engine.Tick(1.0 / 120);
    FieldFrames(state, game, MakeField(scene), {"SpaceJunk", 700, 4900, 300}, [] {});
    state.counters["in_space"] = PlayerController::instance->bInSpace ? 1 : 0;
}
BENCHMARK(BM_GameFrameSpacePrey)->Arg(2000)->Unit(benchmark::kMicrosecond);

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

// The bot's whole 10-minute game from a fresh start, as the headless runner's autoplay plays it:
// the late game's bigger shark and busier sea count as much as the first minutes.
void BM_AutoplaySpeed(benchmark::State& state) {
    const int frames = 10 * 60 * 120;
    double gameSeconds = 0, realSeconds = 0;
    for (auto _ : state) {
        Game game;
        GameCore::instance->gameObject->AddComponent<AutoPlayer>();
        // Timed apart from the start-up before and the teardown after: only the play counts.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; i++) game.engine.Tick(1.0 / 120);
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames / 120.0;
    }
    state.counters["game_seconds_per_real_second"] = gameSeconds / realSeconds;
}
BENCHMARK(BM_AutoplaySpeed)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
