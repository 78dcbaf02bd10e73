/*
 * Checks how rigid bodies move and collide by running small scenes and comparing the results with
 * hand-derived numbers. A builder lambda fills the scene and hands out raw body pointers, which
 * the test reads after stepping, so they are good only while the scene object lives. Steady forces
 * come from a component that pushes again on each physics step, while one-off impulses are applied
 * directly between steps. Expected values assume the fixed step length declared at the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Must equal the step the scene simulates with, since the expected velocities and positions are
// multiples of it.
constexpr float kStep = 0.02f;

// Pushes its body every physics step, as a swimmer's fins would.
class Pusher : public Component {
public:
    glm::vec3 force{0, 0, 0};
    ForceMode mode = ForceMode::Force;
    Pusher() { JoinBeats(Beat::PhysicsStep); }
    // Needs a Rigidbody on the same object, as the lookup result is used unchecked. The force is
    // added anew on each step, so it acts as a continuous push.
    void PhysicsStep() override { gameObject->GetComponent<Rigidbody>()->AddForce(force, mode); }
};

struct ForceCase {
    const char* name;
    glm::vec3 force;
    ForceMode mode;
    float mass, drag;
    bool gravity;
    int steps;
};

class SteadyForce : public testing::TestWithParam<ForceCase> {};

TEST_P(SteadyForce, ReachesTheIntegratedVelocityAndPosition) {
    const ForceCase& p = GetParam();
    Rigidbody* body = nullptr;
    // The builder has to run during construction, because body is null until then and is read
    // below.
    PhysicsTestScene t([&](Scene& s) {
        GameObject* o = s.CreateObject("fish");
        body = o->AddComponent<Rigidbody>();
        body->mass = p.mass;
        body->drag = p.drag;
        body->useGravity = p.gravity;
        auto* push = o->AddComponent<Pusher>();
        push->force = p.force;
        push->mode = p.mode;
    });
    // The sums below run over p.steps steps, one more than asked for here, so building the scene
    // has to account for the first.
    t.Step(p.steps - 1);
    // Semi-implicit Euler with drag: v_k = (v_{k-1} + a dt) c with c = 1 / (1 + drag dt); x_k = x_{k-1} + v_k dt.
    const glm::vec3 a = (p.mode == ForceMode::Force ? p.force / p.mass : p.force) +
                        (p.gravity ? t.world().gravity : glm::vec3(0));
    const float c = 1.0f / (1.0f + p.drag * kStep);
    const int n = p.steps;
    // Unrolling the recurrence gives v_n = a dt (c + c^2 + ... + c^n), a geometric series. Without
    // drag c is 1 and the closed form would be 0/0, so the sum is simply n.
    const float vSum = p.drag == 0 ? float(n) : c * (1 - std::pow(c, float(n))) / (1 - c);
    // sum over k of sum_{j<=k} c^j, for the position.
    float xSum = 0;
    // Without drag this adds up to n(n+1)/2. For "unit push", 50 steps give 1275, so x = 10 *
    // 0.0004 * 1275 = 5.1 and v = 10 * 0.02 * 50 = 10.
    for (int k = 1; k <= n; k++) xSum += p.drag == 0 ? float(k) : c * (1 - std::pow(c, float(k))) / (1 - c);
    const glm::vec3 v = a * kStep * vSum, x = a * kStep * kStep * xSum;
    for (int i = 0; i < 3; i++) {
        // The tolerance is absolute near zero and grows with the value: 0.002 at 1, 0.011 at 10.
        EXPECT_NEAR(body->velocity[i], v[i], 1e-3f * (1 + std::fabs(v[i]))) << p.name << " axis " << i;
        EXPECT_NEAR(body->position()[i], x[i], 1e-3f * (1 + std::fabs(x[i]))) << p.name << " axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SteadyForce,
                         testing::Values(ForceCase{"unit push", {10, 0, 0}, ForceMode::Force, 1, 0, false, 50},
                                         ForceCase{"heavy body", {10, 0, 4}, ForceMode::Force, 4, 0, false, 25},
                                         ForceCase{"acceleration ignores mass", {0, 0, 3}, ForceMode::Acceleration, 8, 0, false, 40},
                                         ForceCase{"with drag", {0, 0, 6}, ForceMode::Force, 2, 1.5f, false, 100},
                                         ForceCase{"gravity only", {0, 0, 0}, ForceMode::Force, 1, 0, true, 30},
                                         ForceCase{"push against gravity and drag", {0, 20, 0}, ForceMode::Force, 1, 0.5f, true, 60}));

TEST(Body, ImpulsesChangeVelocityOnceAndKinematicBodiesIgnoreForces) {
    Rigidbody *fish = nullptr, *boat = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        fish = s.CreateObject("fish")->AddComponent<Rigidbody>();
        fish->mass = 2;
        boat = s.CreateObject("boat")->AddComponent<Rigidbody>();
        boat->isKinematic = true;
    });
    fish->AddForce({4, 0, 0}, ForceMode::Impulse);
    fish->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    boat->AddForce({100, 0, 0});
    boat->MovePosition({0, 0, 7});
    t.Step(10);
    // The impulse is divided by mass, 4 / 2 = 2, while the velocity change on z ignores it and
    // stays 1.
    EXPECT_NEAR(fish->velocity.x, 2, 1e-5f);
    EXPECT_NEAR(fish->velocity.z, 1, 1e-5f);
    EXPECT_NEAR(fish->position().x, 2 * 10 * kStep, 1e-4f);
    EXPECT_EQ(boat->position(), glm::vec3(0, 0, 7));
    EXPECT_EQ(boat->velocity, glm::vec3(0));
}

TEST(Body, DynamicBodyIsHeldOutOfASolidWallButPassesThroughATrigger) {
    Rigidbody *ball = nullptr, *ghost = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* wall = s.CreateObject("wall");
        wall->transform.SetLocalPosition({5, 0, 0});
        wall->AddComponent<BoxCollider>()->SetSize({1, 10, 10});  // face at x = 4.5
        GameObject* gate = s.CreateObject("gate");
        // Twenty units along z keeps the lanes apart: the wall spans z -5 to 5, the gate 15 to 25.
        gate->transform.SetLocalPosition({5, 0, 20});
        gate->AddComponent<BoxCollider>()->SetSize({1, 10, 10});
        gate->GetComponent<BoxCollider>()->SetTrigger(true);
        for (float z : {0.0f, 20.0f}) {
            GameObject* o = s.CreateObject(z == 0 ? "ball" : "ghost");
            o->transform.SetLocalPosition({0, 0, z});
            o->AddComponent<SphereCollider>()->SetRadius(0.5f);
            auto* b = o->AddComponent<Rigidbody>();
            b->velocity = {10, 0, 0};
            (z == 0 ? ball : ghost) = b;
        }
    });
    // The peak is tracked after each step, as the final position alone would hide a ball that sank
    // in deeply and came back.
    float furthest = 0;
    for (int i = 0; i < 100; i++) {
        t.Step();
        furthest = std::max(furthest, ball->position().x);
    }
    // It may sink in by at most one step's travel before being pushed back.
    EXPECT_LT(furthest, 4.0f + 10 * kStep + 1e-3f);
    // The ball's centre rests one radius short of the face: 4.5 - 0.5 = 4.
    EXPECT_NEAR(ball->position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(ball->velocity.x, 0, 1e-4f);
    EXPECT_GT(ghost->position().x, 15.0f);
}

TEST(Body, TwoDynamicBodiesShareThePushApart) {
    Rigidbody *a = nullptr, *b = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* oa = s.CreateObject("a");
        oa->AddComponent<SphereCollider>();
        a = oa->AddComponent<Rigidbody>();
        GameObject* ob = s.CreateObject("b");
        ob->transform.SetLocalPosition({0.6f, 0, 0});
        ob->AddComponent<SphereCollider>();
        b = ob->AddComponent<Rigidbody>();
    });
    // The expected centres end 1.0 apart, so the overlap is 1.0 - 0.6 = 0.4 and each body moves
    // 0.2. No Step call is needed before reading them.
    EXPECT_NEAR(a->position().x, -0.2f, 1e-4f);
    EXPECT_NEAR(b->position().x, 0.8f, 1e-4f);
}

}  // namespace
