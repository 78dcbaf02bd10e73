/*
 * Gives the physics world, its colliders, bodies and mover broken input, and checks that each case
 * both logs a warning and gives the expected fallback. The cases form a table, and one
 * parameterised test runs each in a scene of its own. A log sink put in for the length of the case
 * gathers the lines that are not Info, while the case's act tells whether the fallback held. Both
 * are needed: a right answer with no matching line still fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each case does something wrong, and says whether the world fell back to the safe answer.
struct BadCase {
    const char* name;
    const char* logged;  // part of the warning line
    std::function<bool(PhysicsTestScene&)> act;
};

GameObject* Ball(PhysicsTestScene& t, const glm::vec3& at) {
    GameObject* o = t.Make("ball", at);
    o->AddComponent<SphereCollider>();
    return o;
}

class BadInput : public testing::TestWithParam<BadCase> {};

TEST_P(BadInput, LogsAWarningAndFallsBack) {
    const BadCase& p = GetParam();
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one must be put back before this test
    // returns.
    Log::Sink old = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) lines.push_back(line);
    });
    bool fellBack = false;
    {
        // The inner braces end the scene while the sink is still in place, so lines logged as it
        // is torn down are gathered too.
        PhysicsTestScene t;
        fellBack = p.act(t);
    }
    Log::SetSink(old);
    EXPECT_TRUE(fellBack) << p.name;
    bool found = false;
    for (const auto& l : lines) found = found || l.find(p.logged) != std::string::npos;
    EXPECT_TRUE(found) << p.name << ": no warning mentioning '" << p.logged << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadCase{"ray without a direction", "ray cast",
                [](PhysicsTestScene& t) {
                    // The ball is there to be found, so an empty answer comes from the refused
                    // query and not from an empty world.
                    Ball(t, {0, 0, 5});
                    RaycastHit hit;
                    return !t.world().RayCast({0, 0, 0}, {0, 0, 0}, 100, hit);
                }},
        BadCase{"ray from nowhere", "ray cast",
                [](PhysicsTestScene& t) {
                    Ball(t, {0, 0, 5});
                    return t.world().RayCastAll({kNaN, 0, 0}, {0, 0, 1}).empty();
                }},
        BadCase{"negative overlap radius", "OverlapSphere",
                [](PhysicsTestScene& t) {
                    Ball(t, {0, 0, 0});
                    return t.world().OverlapSphere({0, 0, 0}, -1).empty();
                }},
        BadCase{"zero rotation for a box query", "OverlapBox",
                [](PhysicsTestScene& t) {
                    Ball(t, {0, 0, 0});
                    return t.world().OverlapBox({0, 0, 0}, {1, 1, 1}, glm::quat(0, 0, 0, 0)).empty();
                }},
        BadCase{"layer out of range counts as layer 0", "layer 40",
                [](PhysicsTestScene& t) {
                    Ball(t, {0, 0, 0})->SetLayer(40);
                    return t.world().OverlapSphere({0, 0, 0}, 1, LayerBit(0)).size() == 1;
                }},
        BadCase{"negative sphere radius uses its size", "sphere radius",
                [](PhysicsTestScene& t) {
                    // The query reaches in to 1.4 from the centre: a ball of radius 2 covers that,
                    // one shrunk to nothing would not.
                    Ball(t, {0, 0, 0})->GetComponent<SphereCollider>()->SetRadius(-2);
                    return t.world().OverlapSphere({1.5f, 0, 0}, 0.1f).size() == 1;
                }},
        BadCase{"capsule along a fourth axis stands up", "capsule direction",
                [](PhysicsTestScene& t) {
                    auto* c = t.Make("pole", {0, 0, 0})->AddComponent<CapsuleCollider>();
                    c->SetDirection(5);
                    // Standing up, a height of 10 reaches y = 5, past the query at 4.5; lying on
                    // its side the capsule would pass well below it.
                    c->SetHeight(10);
                    return t.world().OverlapSphere({0, 4.5f, 0}, 0.1f).size() == 1;
                }},
        BadCase{"massless body counts as 1 kg", "mass",
                [](PhysicsTestScene& t) {
                    auto* b = t.Make("fish", {0, 0, 0})->AddComponent<Rigidbody>();
                    b->mass = 0;
                    b->AddForce({0, 0, 50});
                    t.Step();
                    // At 1 kg a force of 50 over a step of 0.02 s gives a speed of 1.
                    return std::fabs(b->velocity.z - 50 * 0.02f) < 1e-5f;
                }},
        BadCase{"force that is not a number is ignored", "force",
                [](PhysicsTestScene& t) {
                    auto* b = t.Make("fish", {0, 0, 0})->AddComponent<Rigidbody>();
                    b->AddForce({kNaN, 0, 0});
                    // The step is needed for a kept force to reach the velocity and position; a
                    // NaN there would fail both comparisons.
                    t.Step();
                    return b->velocity == glm::vec3(0) && b->position() == glm::vec3(0);
                }},
        BadCase{"mover ignores a broken move", "Move",
                [](PhysicsTestScene& t) {
                    // Starts away from the origin, so a mover reset to zero would fail as well.
                    auto* m = t.Make("diver", {1, 2, 3})->AddComponent<CharacterMover>();
                    m->Move({0, kNaN, 0});
                    return m->transform().position() == glm::vec3(1, 2, 3);
                }}));

}  // namespace
