// How long the code-built art takes: every model and the ocean from a cold cache, built as their first
// draw builds them, and placing prey from a warm cache (what the spawners do all game long).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "game/art/Art.h"

// A look is built when a renderer first reads it: what the first frame that shows them all does.
static void ReadEveryMesh(const Scene& scene) {
    scene.ForEachComponent<MeshRenderer>([](MeshRenderer* r) { benchmark::DoNotOptimize(r->mesh.get()); });
}

static void BuildEveryModelCold(benchmark::State& state) {
    const std::vector<std::string> names = Art::ModelNames();
    for (auto _ : state) {
        Art::ClearModelCache();
        Engine engine;
        Scene scene(&engine, 0, "Bench");
        for (const std::string& name : names) benchmark::DoNotOptimize(Art::BuildModel(scene, nullptr, name, 1.0f));
        for (int kind = 0; kind < Art::kSharkKinds; kind++) benchmark::DoNotOptimize(Art::BuildShark(scene, nullptr, kind));
        ReadEveryMesh(scene);
    }
    state.counters["models"] = double(names.size() + Art::kSharkKinds);
}
BENCHMARK(BuildEveryModelCold)->Unit(benchmark::kMillisecond);

// The ocean from a cold cache: the water grid and the sea floor with its scattered rocks (start-up).
static void BuildOceanCold(benchmark::State& state) {
    for (auto _ : state) {
        Art::ClearModelCache();
        Engine engine;
        Scene scene(&engine, 0, "Bench");
        benchmark::DoNotOptimize(Art::BuildOcean(scene).seaFloor);
        ReadEveryMesh(scene);
    }
}
BENCHMARK(BuildOceanCold)->Unit(benchmark::kMillisecond);

static void Place2000PreyWarm(benchmark::State& state) {
    const char* prey[] = {"fish_small", "fish_striped", "fish_tuna", "swimmer", "boat_row", "turtle", "jellyfish"};
    {
        Engine engine;
        Scene warm(&engine, 0, "Warm");
        for (const char* name : prey)
            for (uint32_t seed = 0; seed < 5; seed++) Art::BuildModel(warm, nullptr, name, 1.0f, seed);
        ReadEveryMesh(warm);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        auto scene = std::make_unique<Scene>(engine.get(), 0, "Bench");
        state.ResumeTiming();
        for (int i = 0; i < 2000; i++) {
            GameObject* holder = scene->CreateObject("Prey");
            benchmark::DoNotOptimize(Art::BuildModel(*scene, holder, prey[i % 7], 1.5f, uint32_t(i)));
        }
        state.PauseTiming();
        scene.reset();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(Place2000PreyWarm)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
