// One physics step and the common queries in a lane of the sea: 2,000 colliders over 40 x 400 m,
// half of them prey triggers, a few hundred swimmers moving through the rest.
#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <random>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"

namespace {

class ContactCounter : public Component {
public:
    long* count = nullptr;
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
                o->transform.localPosition = {u(rng) * 40 - 20, u(rng) * 8 - 4, u(rng) * length};
                o->transform.SetLocalEulerAngles({0, u(rng) * 360, 0});
                if (i % 2 == 0) {
                    // Prey: static triggers tagged as food.
                    o->tag = "Food";
                    o->AddComponent<SphereCollider>()->isTrigger = true;
                    o->GetComponent<SphereCollider>()->radius = 0.3f + u(rng);
                } else if (i / 2 < moving) {
                    o->AddComponent<CapsuleCollider>()->direction = 2;
                    auto* body = o->AddComponent<Rigidbody>();
                    body->velocity = {u(rng) * 4 - 2, 0, u(rng) * 6 - 3};
                    o->AddComponent<ContactCounter>()->count = &contacts;
                    swimmers.push_back(body);
                } else {
                    o->AddComponent<BoxCollider>()->size = {0.5f + u(rng) * 2, 0.5f + u(rng) * 2, 0.5f + u(rng) * 2};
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
