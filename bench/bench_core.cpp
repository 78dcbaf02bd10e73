// The engine core's per-frame costs: updating many components, resuming a routine, and the small
// steps every wandering prey and flyer takes each frame (a look rotation, a wander step, a point
// along a looping curve).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"
#include "game/world/behaviours/WanderSteps.h"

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

void BM_LookRotation(benchmark::State& state) {
    Random random(3);
    std::vector<glm::vec3> ways(256);
    for (glm::vec3& w : ways) w = random.InsideUnitSphere() + glm::vec3(0, 0, 0.01f);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Transform::LookRotation(ways[i]));
        i = (i + 1) & 255;
    }
}
BENCHMARK(BM_LookRotation);

// One fish swimming its wander for a minute of frames: mostly straight runs, a turn after each switch.
void BM_WanderStep(benchmark::State& state) {
    Random layout(11);
    const std::vector<glm::vec3> points = WanderSteps::MakePoints(layout, {0, 0, 0}, 10, -0.5f);
    Random random(5);
    Transform t;
    glm::vec3 current = points.front();
    WanderSteps::Heading heading;
    for (auto _ : state) {
        WanderSteps::Swim(random, t, points, current, 2, 4, 1.6f, 1.0f / 120, heading);
        benchmark::DoNotOptimize(t.localPosition);
    }
}
BENCHMARK(BM_WanderStep);

// A flyer's loop: the point and the look-ahead along a closed curve through six waypoints, each frame.
void BM_CurveTweenFrame(benchmark::State& state) {
    Engine engine;
    GameObject* flyer = nullptr;
    std::vector<glm::vec3> loop;
    for (int i = 0; i < 6; i++) {
        const float a = 6.2831853f * float(i) / 6.0f;
        loop.emplace_back(std::cos(a) * 5, 3 + 0.8f * std::sin(a), std::sin(a) * 3);
    }
    engine.RegisterScene(0, "bench", [&](Scene& s) {
        GameObject* root = s.CreateObject("root");
        flyer = s.CreateObject("flyer", root);
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    Tween::PathOptions options;
    options.closed = true;
    options.orient = true;
    options.loop = true;
    Tween::MoveCurve(flyer, &loop, 6.0f, options, flyer);
    Scene& scene = *engine.ActiveScene();
    for (auto _ : state) scene.tweens.Tick(1.0f / 120, 1.0f / 120);
    benchmark::DoNotOptimize(flyer->transform.localPosition);
}
BENCHMARK(BM_CurveTweenFrame);
}  // namespace

BENCHMARK_MAIN();
