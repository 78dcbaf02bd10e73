// One physics step of a late game, when the shark and the prey it hunts have grown to tens of
// metres: 200 kinematic prey triggers of 4 to 30 m swim around a big shark. Run once with the cell
// the world picks from the colliders' sizes and once pinned to the 4 m a young game suits.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"

namespace {
struct GrownSea {
    Engine engine;
    std::vector<Rigidbody*> prey;

    explicit GrownSea(int count) {
        engine.RegisterScene(0, "grown", [=, this](Scene& s) {
            std::mt19937 rng(3);
            std::uniform_real_distribution<float> u(0, 1);
            GameObject* shark = s.CreateObject("shark");
            shark->AddComponent<SphereCollider>()->SetRadius(20);
            shark->AddComponent<Rigidbody>()->isKinematic = true;
            for (int i = 0; i < count; i++) {
                GameObject* o = s.CreateObject("prey" + std::to_string(i));
                o->transform.SetLocalPosition({u(rng) * 120 - 60, -0.4f, u(rng) * 600});
                auto* c = o->AddComponent<SphereCollider>();
                c->SetTrigger(true);
                c->SetRadius(2 + u(rng) * 13);
                auto* body = o->AddComponent<Rigidbody>();
                body->isKinematic = true;
                prey.push_back(body);
            }
        });
        engine.LoadScene(0);
        engine.Tick(0.02);
    }
    PhysicsWorld& world() { return engine.ActiveScene()->System<PhysicsWorld>(); }
};

void BM_GrownWorldStep(benchmark::State& state) {
    GrownSea sea(200);
    PhysicsWorld& world = sea.world();
    if (state.range(0) > 0) world.SetCellSize(float(state.range(0)));
    long steps = 0;
    for (auto _ : state) {
        // The prey drift a little each step, as swimming prey do.
        const float dz = (++steps / 100) % 2 ? 0.05f : -0.05f;
        for (Rigidbody* b : sea.prey) b->MovePosition(b->gameObject->transform.position() + glm::vec3(0, 0, dz));
        world.PhysicsStep(0.02f);
    }
    state.counters["contacts"] = double(world.ContactCount());
}
// 0: the world's own choice; 4: the fixed cell of a young game.
BENCHMARK(BM_GrownWorldStep)->ArgName("cell")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
