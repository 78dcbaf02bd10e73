// The engine core's per-frame costs: updating many components, resuming a routine, and the small
// steps every wandering prey and flyer takes each frame (a look rotation, a wander step, a point
// along a looping curve), and the questions game code asks all over: where an object is in the
// world, which component of a kind it has, which system of the scene does a job.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/scene/Engine.h"
#include "game/world/behaviours/WanderSteps.h"

namespace {
struct Spinner : Component {
    float angle = 0;
    Spinner() { JoinBeats(Beat::Update); }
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

// Frames of a scene of `count` objects, each with one T: the cost of each T a frame, reported under
// `counter` (1 ms frames: no physics step, only updates and routines).
template <typename T>
void RunFramesOfMany(benchmark::State& state, int count, const char* counter) {
    Engine engine;
    engine.RegisterScene(0, "bench", [count](Scene& s) {
        for (int i = 0; i < count; i++) s.CreateObject("bench")->AddComponent<T>();
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    for (auto _ : state) engine.Tick(0.001);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UpdatePerComponent(benchmark::State& state) {
    RunFramesOfMany<Spinner>(state, static_cast<int>(state.range(0)), "ns_per_component");
}
BENCHMARK(BM_UpdatePerComponent)->Arg(10000);

void BM_RoutineResume(benchmark::State& state) { RunFramesOfMany<Waiter>(state, 1000, "ns_per_resume"); }
BENCHMARK(BM_RoutineResume);

// Routines asleep on a long wait (the music waiting out its track, a window its animation): what
// each costs a frame while nothing happens.
struct Sleeper : Component {
    long wakes = 0;
    Routine Nap() {
        for (;;) {
            co_await WaitSeconds(1e9);
            wakes++;
        }
    }
    void Start() override { StartRoutine(Nap()); }
};

void BM_RoutineAsleep(benchmark::State& state) { RunFramesOfMany<Sleeper>(state, 1000, "ns_per_sleeper"); }
BENCHMARK(BM_RoutineAsleep);

// A popup's rise: a routine waiting on a child routine that moves a little each frame.
struct Riser : Component {
    float at = 0;
    Routine Glide() {
        for (;;) {
            at += time().deltaTime;
            co_await NextFrame();
        }
    }
    Routine Rise() { co_await Glide(); }
    void Start() override { StartRoutine(Rise()); }
};

void BM_RoutineChildStep(benchmark::State& state) { RunFramesOfMany<Riser>(state, 1000, "ns_per_step"); }
BENCHMARK(BM_RoutineChildStep);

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
    for (auto _ : state) {
        WanderSteps::Swim(random, t, points, current, 2, 4, 1.6f, 1.0f / 120);
        benchmark::DoNotOptimize(t.localPosition());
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
    // Gated as the flyers' loops are: arg 1 opens the gate every frame, 4 every fourth frame (a
    // flyer out in the fog).
    const int every = static_cast<int>(state.range(0));
    bool gate = true;
    options.gate = &gate;
    Tween::MoveCurve(flyer, &loop, 6.0f, options, flyer);
    Scene& scene = *engine.ActiveScene();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % every == 0) gate = true;
        scene.tweens.Tick(1.0f / 120, 1.0f / 120);
    }
    benchmark::DoNotOptimize(flyer->transform.localPosition());
}
BENCHMARK(BM_CurveTweenFrame)->Arg(1)->Arg(4);
// A prey under its plane under the world root (three levels, the top one turned), or a lone object.
struct Chain {
    Engine engine;
    GameObject* leaf = nullptr;
    explicit Chain(int depth) {
        engine.RegisterScene(0, "bench", [this, depth](Scene& s) {
            GameObject* above = nullptr;
            for (int i = 0; i < depth; i++) {
                GameObject* o = s.CreateObject("level", above);
                o->transform.SetLocalPosition({1.5f * float(i), -0.25f, 40.0f + float(i)});
                if (i == 0) o->transform.SetLocalRotation(Transform::Euler({0, 12, 3}));
                if (i == 1) o->transform.SetLocalScale({1.2f, 1.2f, 1.2f});
                above = o;
            }
            leaf = above;
        });
        engine.LoadScene(0);
        engine.Tick(0.001);
    }
};

void BM_WorldPosition(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    Transform& t = chain.leaf->transform;
    for (auto _ : state) {
        glm::vec3 p = t.localPosition();
        p.x += 1e-3f;
        t.SetLocalPosition(p);
        benchmark::DoNotOptimize(t.position());
    }
}
BENCHMARK(BM_WorldPosition)->Arg(1)->Arg(2)->Arg(3);

void BM_SetWorldPositionAndRotation(benchmark::State& state) {
    Chain chain(static_cast<int>(state.range(0)));
    Transform& t = chain.leaf->transform;
    glm::vec3 to(1, 2, 3);
    for (auto _ : state) {
        to.x += 1e-3f;
        t.SetPosition(to);
        t.SetRotation(Transform::LookRotation(to));
        benchmark::DoNotOptimize(t.localPosition());
    }
}
BENCHMARK(BM_SetWorldPositionAndRotation)->Arg(1)->Arg(3);

// A prey body with its usual company of components, asked for one near the end of its list.
struct Fin : Component {};
struct Tail : Component {};
struct Gill : Component {};
struct Eye : Component {};
struct Belly : Component {};
struct Tooth : Component {};
struct Wanted : Component {};
void BM_GetComponent(benchmark::State& state) {
    Engine engine;
    GameObject* body = nullptr;
    engine.RegisterScene(0, "bench", [&](Scene& s) {
        body = s.CreateObject("prey");
        body->AddComponent<Fin>();
        body->AddComponent<Tail>();
        body->AddComponent<Gill>();
        body->AddComponent<Eye>();
        body->AddComponent<Belly>();
        body->AddComponent<Tooth>();
        body->AddComponent<Wanted>();
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    for (auto _ : state) {
        benchmark::DoNotOptimize(body->GetComponent<Wanted>());
        benchmark::DoNotOptimize(body->GetComponent<Spinner>());  // one it has not got
    }
}
BENCHMARK(BM_GetComponent);

struct FirstSystem : SceneSystem {
    explicit FirstSystem(Scene&) {}
};
struct SecondSystem : SceneSystem {
    explicit SecondSystem(Scene&) {}
};
void BM_SceneSystem(benchmark::State& state) {
    Engine engine;
    engine.RegisterScene(0, "bench", [](Scene& s) {
        s.System<FirstSystem>();
        s.System<SecondSystem>();
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    Scene& scene = *engine.ActiveScene();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&scene.System<SecondSystem>());
        benchmark::DoNotOptimize(scene.FindSystem<FirstSystem>());
    }
}
BENCHMARK(BM_SceneSystem);

// A frame of a scene where most objects wait in a pool, switched off: only the few spawned ones move.
void BM_FrameWithPooledObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<GameObject*> objects;
    engine.RegisterScene(0, "bench", [&](Scene& s) {
        for (int i = 0; i < count; i++) {
            GameObject* o = s.CreateObject("pooled");
            o->AddComponent<Spinner>();
            objects.push_back(o);
        }
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    for (int i = 0; i < count; i++)
        if (i % 10 != 0) objects[static_cast<size_t>(i)]->SetActive(false);
    for (auto _ : state) engine.Tick(0.001);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithPooledObjects)->Arg(300);
}  // namespace

BENCHMARK_MAIN();
