// One physics step and the common queries in a lane of the sea: 2,000 colliders over 40 x 400 m,
// half of them prey triggers, a few hundred swimmers moving through the rest; and a step of the
// game's own sea, where most things rest and a few wander.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"

namespace {

class ContactCounter : public Component {
public:
    long* count = nullptr;
    ContactCounter() { JoinBeats(Beat::TriggerEnter | Beat::TriggerStay | Beat::TriggerExit); }
    void OnTriggerEnter(Collider&) override { ++*count; }
    void OnTriggerStay(Collider&) override { ++*count; }
    void OnTriggerExit(Collider&) override { ++*count; }
};

struct Lane {
    Engine engine;
    long contacts = 0;
    std::vector<Rigidbody*> swimmers;

    Lane(int colliders, float length, int moving) {
        engine.RegisterScene(0, "lane", [=, this](Scene& s) {
            std::mt19937 rng(17);
            std::uniform_real_distribution<float> u(0, 1);
            for (int i = 0; i < colliders; i++) {
                GameObject* o = s.CreateObject("thing" + std::to_string(i));
                o->transform.SetLocalPosition({u(rng) * 40 - 20, u(rng) * 8 - 4, u(rng) * length});
                o->transform.SetLocalEulerAngles({0, u(rng) * 360, 0});
                if (i % 2 == 0) {
                    // Prey: static triggers tagged as food.
                    o->tag = "Food";
                    o->AddComponent<SphereCollider>()->SetTrigger(true);
                    o->GetComponent<SphereCollider>()->SetRadius(0.3f + u(rng));
                } else if (i / 2 < moving) {
                    o->AddComponent<CapsuleCollider>()->SetDirection(2);
                    auto* body = o->AddComponent<Rigidbody>();
                    body->velocity = {u(rng) * 4 - 2, 0, u(rng) * 6 - 3};
                    o->AddComponent<ContactCounter>()->count = &contacts;
                    swimmers.push_back(body);
                } else {
                    o->AddComponent<BoxCollider>()->SetSize({0.5f + u(rng) * 2, 0.5f + u(rng) * 2, 0.5f + u(rng) * 2});
                }
            }
        });
        engine.LoadScene(0);
        engine.Tick(0.02);
    }
    PhysicsWorld& world() { return engine.ActiveScene()->System<PhysicsWorld>(); }
};

void BM_PhysicsStep(benchmark::State& state) {
    const int count = int(state.range(0));
    Lane lane(count, 400.0f * float(count) / 2000.0f, int(state.range(1)));
    PhysicsWorld& world = lane.world();
    long steps = 0;
    for (auto _ : state) {
        world.PhysicsStep(0.02f);
        // The swimmers turn back now and then so they stay in the lane.
        if (++steps % 200 == 0)
            for (Rigidbody* b : lane.swimmers) b->velocity = -b->velocity;
    }
    state.counters["colliders"] = double(world.ColliderCount());
    state.counters["contacts/step"] = double(lane.contacts) / double(steps + 1);
}
BENCHMARK(BM_PhysicsStep)->Args({2000, 300})->Args({8000, 1200})->Unit(benchmark::kMicrosecond);

// A component that sits on prey and hears nothing, as the prey's own behaviours do.
class Idle : public Component {};

// The game's sea as the physics sees it: 800 colliders along a 300 m lane. Most are prey triggers
// lying still, 130 wander slowly (kinematic bodies moved through their transforms every frame),
// 30 are solid scenery, and the shark swims through with its mouth trigger and solid body on
// children, steering the pointer's mover ahead of it. One iteration is one physics step and the
// 2.4 frames of moving things around it. With a pace above 1 the wanderers move as the game's paced
// prey do: each on its own frame of every `pace`, the time summed, turning only when they turn back.
struct GameSea {
    Engine engine;
    long heard = 0;
    GameObject* shark = nullptr;
    Rigidbody* sharkBody = nullptr;
    CharacterMover* pointer = nullptr;
    std::vector<Transform*> wanderers;
    std::vector<glm::vec3> heading;
    std::vector<glm::quat> turns;  // a degree apart, so turning costs the benchmark nothing
    int pace = 1;
    long frame = 0;

    // `things` colliders on the spawn plane, the first `solids` of them scenery, then `wandering` prey
    // with bodies that move.
    explicit GameSea(int everyNth = 1, int things = 770, int solids = 30, int wandering = 130) : pace(everyNth) {
        engine.RegisterScene(0, "sea", [=, this](Scene& s) {
            std::mt19937 rng(21);
            std::uniform_real_distribution<float> u(0, 1);
            GameObject* spawnPlane = s.CreateObject("spawn plane");
            for (int i = 0; i < things; i++) {
                GameObject* o = s.CreateObject("prey" + std::to_string(i), spawnPlane);
                o->tag = "Food";
                o->transform.SetLocalPosition({u(rng) * 30 - 15, -0.5f - u(rng) * 3, u(rng) * 300});
                o->transform.SetLocalEulerAngles({0, u(rng) * 360, 0});
                if (i < solids) {
                    o->tag = "Untagged";
                    o->AddComponent<BoxCollider>()->SetSize({1 + u(rng) * 3, 1 + u(rng) * 2, 1 + u(rng) * 3});
                    continue;
                }
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->SetTrigger(true);
                sphere->SetRadius(0.3f + u(rng) * 0.6f);
                o->AddComponent<Idle>();
                if (i < solids + wandering) {
                    o->AddComponent<Rigidbody>()->isKinematic = true;
                    o->AddComponent<Idle>();
                    wanderers.push_back(&o->transform);
                    heading.push_back(glm::vec3(u(rng) - 0.5f, 0, u(rng) - 0.5f) * 1.5f);
                }
            }
            shark = s.CreateObject("shark");
            shark->transform.SetLocalPosition({0, -1, 0});
            sharkBody = shark->AddComponent<Rigidbody>();
            sharkBody->isKinematic = true;
            GameObject* mouth = s.CreateObject("mouth", shark);
            mouth->transform.SetLocalPosition({0, 0, 0.85f});
            mouth->AddComponent<SphereCollider>()->SetTrigger(true);
            mouth->GetComponent<SphereCollider>()->SetRadius(0.55f);
            mouth->AddComponent<ContactCounter>()->count = &heard;
            GameObject* body = s.CreateObject("body", shark);
            auto* capsule = body->AddComponent<CapsuleCollider>();
            capsule->SetDirection(2);
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.6f);
            GameObject* p = s.CreateObject("pointer");
            p->transform.SetLocalPosition({0, -1, 2});
            pointer = p->AddComponent<CharacterMover>();
            pointer->SetRadius(0.05f);
            pointer->SetHeight(0.1f);
        });
        engine.LoadScene(0);
        engine.Tick(0.02);
        for (int d = 0; d < 360; d++) turns.push_back(Transform::Euler({0, float(d), 0}));
    }
    PhysicsWorld& world() { return engine.ActiveScene()->System<PhysicsWorld>(); }

    void Frames(long step) {
        // The wanderers drift and turn back now and then; the shark follows the pointer up the lane.
        const float dt = 1.0f / 120.0f;
        const float sway = std::sin(float(step) * 0.05f);
        for (int f = 0; f < (step % 5 == 2 ? 3 : 2); f++, frame++) {
            for (size_t i = 0; i < wanderers.size(); i++) {
                if (pace > 1) {
                    if ((frame + long(i)) % pace != 0) continue;
                    if ((frame + long(i)) % (400 * pace) == 0) {
                        heading[i] = -heading[i];
                        wanderers[i]->SetLocalRotation(turns[size_t((frame / pace + long(i)) % 360)]);
                    }
                    wanderers[i]->SetLocalPosition(wanderers[i]->localPosition() + (heading[i] * (dt * float(pace))));
                    continue;
                }
                if ((step + long(i)) % 400 == 0) heading[i] = -heading[i];
                wanderers[i]->SetLocalPosition(wanderers[i]->localPosition() + (heading[i] * dt));
                wanderers[i]->SetLocalRotation(turns[size_t((step + long(i)) % 360)]);
            }
            const glm::vec3 ahead = shark->transform.localPosition() + glm::vec3(sway * 2, 0, 2);
            pointer->Move((ahead - pointer->transform().position()) * 0.5f);
        }
        const float z = float(step % 12000) * 0.025f;
        sharkBody->MovePosition({sway * 3, -1, z});
    }
};

void BM_GameSeaStep(benchmark::State& state) {
    GameSea sea(int(state.range(0)));
    PhysicsWorld& world = sea.world();
    long steps = 0, changed = 0;
    for (auto _ : state) {
        sea.Frames(steps++);
        world.PhysicsStep(0.02f);
        changed += long(world.ChangedLastStep());
    }
    state.counters["colliders"] = double(world.ColliderCount());
    state.counters["contacts"] = double(world.ContactCount());
    state.counters["changed/step"] = double(changed) / double(steps);
    state.counters["mouth heard/step"] = double(sea.heard) / double(steps);
}
BENCHMARK(BM_GameSeaStep)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The sea at the size the game keeps it (about 170 colliders, half of them wandering prey with
// bodies), with the rest of the game's frames between the steps: they read a few megabytes of other
// things, so what a step reads of the colliders and their objects is no longer in the near caches.
// The time of those reads is left out; the figure is the physics step and the pointer's moves.
void BM_GameSeaColdStep(benchmark::State& state) {
    GameSea sea(1, 166, 2, 86);
    PhysicsWorld& world = sea.world();
    std::vector<uint64_t> elsewhere(size_t(6) << 17);  // 6 MB
    uint64_t sum = 0;
    long steps = 0, changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t k = 0; k < elsewhere.size(); k += 8) sum += elsewhere[k]++;
        state.ResumeTiming();
        sea.Frames(steps++);
        world.PhysicsStep(0.02f);
        changed += long(world.ChangedLastStep());
    }
    benchmark::DoNotOptimize(sum);
    state.counters["colliders"] = double(world.ColliderCount());
    state.counters["changed/step"] = double(changed) / double(steps);
}
BENCHMARK(BM_GameSeaColdStep)->Unit(benchmark::kMicrosecond);

// A sync of a sea where nothing moves: what is left is the world's own bookkeeping, since moves and
// form changes are announced. With the argument 1 the rest of the game's frames run between the
// syncs (a 6 MB read, left out of the time), so whatever a sync still reads comes from far caches,
// as it does in the game.
void BM_RestingSync(benchmark::State& state) {
    GameSea sea(1, int(state.range(0)), 2, int(state.range(0)) / 2);
    PhysicsWorld& world = sea.world();
    world.PhysicsStep(0.02f);
    std::vector<uint64_t> elsewhere(state.range(1) ? size_t(6) << 17 : 0);
    uint64_t sum = 0;
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            for (size_t k = 0; k < elsewhere.size(); k += 8) sum += elsewhere[k]++;
            state.ResumeTiming();
        }
        world.SyncTransforms();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["colliders"] = double(world.ColliderCount());
    state.counters["ns/collider"] =
        benchmark::Counter(double(world.ColliderCount()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RestingSync)->Args({166, 0})->Args({166, 1})->Args({800, 0})->Unit(benchmark::kMicrosecond);

void BM_RayCast(benchmark::State& state) {
    Lane lane(2000, 400, 300);
    PhysicsWorld& world = lane.world();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0, 1);
    long hits = 0;
    for (auto _ : state) {
        const glm::vec3 origin{u(rng) * 40 - 20, u(rng) * 8 - 4, u(rng) * 400};
        RaycastHit hit;
        hits += world.RayCast(origin, {0, 0, 1}, 60.0f, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RayCast)->Unit(benchmark::kMicrosecond);

void BM_RayCastAllAlongLane(benchmark::State& state) {
    Lane lane(2000, 400, 300);
    PhysicsWorld& world = lane.world();
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> u(0, 1);
    size_t hits = 0;
    for (auto _ : state) {
        auto all = world.RayCastAll({u(rng) * 40 - 20, u(rng) * 8 - 4, 0}, {0, 0, 1});
        hits += all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["hits"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RayCastAllAlongLane)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    Lane lane(2000, 400, 300);
    PhysicsWorld& world = lane.world();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0, 1);
    size_t found = 0;
    for (auto _ : state) {
        auto near = world.OverlapSphere({u(rng) * 40 - 20, 0, u(rng) * 400}, 6.0f);
        found += near.size();
        benchmark::DoNotOptimize(near.data());
    }
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
