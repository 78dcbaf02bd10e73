// The engine core's per-frame costs: updating many components, and resuming a routine.
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += time().deltaTime; }
};

struct Waiter : Component {
    long resumes = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            resumes++;
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

void BM_UpdatePerComponent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.RegisterScene(0, "bench", [count](Scene& s) {
        for (int i = 0; i < count; i++) s.CreateObject("spinner")->AddComponent<Spinner>();
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    for (auto _ : state) engine.Tick(0.001);  // 1 ms frames: no physics step, only updates
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePerComponent)->Arg(10000);

void BM_RoutineResume(benchmark::State& state) {
    const int count = 1000;
    Engine engine;
    engine.RegisterScene(0, "bench", [](Scene& s) {
        for (int i = 0; i < count; i++) s.CreateObject("waiter")->AddComponent<Waiter>();
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    for (auto _ : state) engine.Tick(0.001);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume);
}  // namespace

BENCHMARK_MAIN();
