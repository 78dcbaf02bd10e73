/*
 * Drives a particle system through emission, playback control, ageing, capping and resting, and
 * checks particle counts and values after each step. Most tests call Simulate directly with
 * hand-picked time steps, so the expected numbers can be worked out on paper. One replays each
 * step with a plain reference version and compares the surviving particles byte for byte. The last
 * runs the system inside an Engine scene and counts the Update calls it receives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"

namespace {

// A system off any game object: emits from the origin, driven by Simulate.
void Quiet(ParticleSystem& ps) {
    // With no steady rate and no gravity, particles come only from bursts or Emit and nothing
    // bends their path; each test then turns on just what it measures.
    ps.emissionRate = 0;
    ps.gravity = {0, 0, 0};
    ps.startLifetime = 1.0f;
}

TEST(ParticleSystem, EmitsAtItsRateAndAgesOut) {
    ParticleSystem ps;
    Quiet(ps);
    ps.emissionRate = 20;
    ps.startLifetime = 0.5f;
    ps.duration = 100;
    ps.Play();
    for (int i = 0; i < 10; i++) ps.Simulate(0.025f);  // 0.25 s at 20 a second
    EXPECT_EQ(ps.particleCount(), 5u);
    // One more second is two lifetimes, so births and deaths balance at 20 × 0.5 = 10. The
    // tolerance of 1 allows for a birth or death falling on either side of a step boundary.
    for (int i = 0; i < 40; i++) ps.Simulate(0.025f);  // steady state: rate × lifetime
    EXPECT_NEAR(double(ps.particleCount()), 10.0, 1.0);
}

TEST(ParticleSystem, PlayPauseStopAndClear) {
    ParticleSystem ps;
    Quiet(ps);
    ps.emissionRate = 10;
    // Longer than all the time simulated here, so no particle ages out and a count can change only
    // through emission or clearing.
    ps.startLifetime = 10;
    EXPECT_FALSE(ps.isPlaying());
    ps.Simulate(1);
    EXPECT_EQ(ps.particleCount(), 0u) << "nothing is emitted before Play";
    ps.Play();
    ps.Simulate(1);
    EXPECT_EQ(ps.particleCount(), 10u);
    ps.Pause();
    const glm::vec3 before = ps.Particles()[0].position;
    ps.Simulate(1);
    EXPECT_EQ(ps.particleCount(), 10u);
    EXPECT_EQ(ps.Particles()[0].position, before) << "a paused system is frozen";
    ps.Play();
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    ps.Simulate(1);
    EXPECT_EQ(ps.particleCount(), 10u) << "stopping keeps the live particles";
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.Play();
    ps.Simulate(0.5f);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, BurstsFireOncePerPlayAndOneShotsEnd) {
    ParticleSystem ps;
    Quiet(ps);
    ps.looping = false;
    ps.duration = 1;
    ps.AddBurst(0.0f, 7);
    ps.AddBurst(0.5f, 3);
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 7u);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 10u);
    // The clock now reads 1.1 s, past the duration of 1. The seven have lived through two 0.5 s
    // steps, their whole lifetime, while the three from the second burst are about half way.
    ps.Simulate(0.5f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 3u) << "the first burst has lived its second";
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, GravityColourAndSizeOverLife) {
    ParticleSystem ps;
    Quiet(ps);
    ps.startSpeed = 0;
    ps.gravity = {0, -10, 0};
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.startSize = 2;
    ps.endSizeScale = 0;
    ps.maxParticles = 3;
    ps.Emit(5);
    ASSERT_EQ(ps.particleCount(), 3u) << "capped at maxParticles";
    // Velocity is updated before position, so one step gives -10 × 0.5 = -5 and moves the particle
    // by -2.5. Age 0.5 of lifetime 1 is half way: red and alpha fall from 1 to 0.5, and size from
    // 2 to 1.
    ps.Simulate(0.5f);
    const Particle& p = ps.Particles()[0];
    EXPECT_LT(p.position.y, -1.0f);
    EXPECT_NEAR(ps.ColorAt(p).r, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.ColorAt(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.SizeAt(p), 1.0f, 1e-5f);
}

// One step of the simulation as two plain passes: every particle aged and moved, then the spent
// ones dropped.
std::vector<Particle> TwoPassStep(std::vector<Particle> all, glm::vec3 gravity, float dt) {
    // The order matters to the last bit: position uses the velocity that gravity has just changed.
    for (Particle& p : all) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::vector<Particle> kept;
    // A particle whose age equals its lifetime is dropped, and the survivors keep their order,
    // which the byte comparison relies on.
    for (const Particle& p : all)
        if (p.age < p.lifetime) kept.push_back(p);
    return kept;
}

TEST(ParticleSystem, OnePassStepIsTheTwoPassStepToTheBit) {
    ParticleSystem ps;
    ps.emissionRate = 90;
    ps.gravity = {0.3f, -9.81f, 0.7f};
    ps.startSpeed = 3;
    ps.spreadAngle = 60;
    // The 400 steps add up to about 4.6 s, so the system is still emitting at the end.
    ps.duration = 100;
    ps.Play();
    const float steps[] = {1.0f / 120, 1.0f / 60, 0.013f, 1.0f / 120};
    for (int i = 0; i < 400; i++) {
        // Lifetimes of every length, so particles end all through the list and not only at its head.
        ps.startLifetime = 0.05f + 0.4f * float((i * 7) % 11) / 11.0f;
        const float dt = steps[i % 4];
        // Must be taken before Simulate, which changes the list in place.
        const std::vector<Particle> expected = TwoPassStep(ps.Particles(), ps.gravity, dt);
        const size_t emitted = ps.particleCount();
        ps.Simulate(dt);
        // Stops the test here if survivors are missing, so the comparison below cannot read past
        // the end of the list.
        ASSERT_GE(ps.particleCount(), expected.size()) << "step " << i << " from " << emitted;
        // The step emits after moving: the first particles are the survivors.
        if (!expected.empty()) {
            ASSERT_EQ(std::memcmp(ps.Particles().data(), expected.data(), expected.size() * sizeof(Particle)), 0) << "step " << i;
        }
    }
}

// Counts the frames the scene asks it to update.
struct CountedSystem : ParticleSystem {
    // Raised before handing on to the base Update, so the system behaves as usual while being
    // counted.
    int updates = 0;
    void Update() override {
        updates++;
        ParticleSystem::Update();
    }
};

TEST(ParticleSystem, AStoppedEmptySystemRestsUntilItPlaysOrEmits) {
    Engine engine;
    CountedSystem* ps = nullptr;
    engine.RegisterScene(0, "fx", [&](Scene& s) {
        ps = s.CreateObject("fx")->AddComponent<CountedSystem>();
        // Keeps the system stopped after loading, so its first rest can be observed.
        ps->playOnAwake = false;
        ps->gravity = {0, 0, 0};
        ps->startLifetime = 0.1f;
        ps->emissionRate = 100;
    });
    engine.LoadScene(0);
    engine.Tick(0.001);
    ASSERT_NE(ps, nullptr);
    const double dt = 1.0 / 120;
    // Runs n frames and returns how many of them reached Update: n when awake, 0 when resting.
    auto frames = [&](int n) {
        const int before = ps->updates;
        for (int i = 0; i < n; i++) engine.Tick(dt);
        return ps->updates - before;
    };
    frames(2);
    EXPECT_EQ(frames(10), 0) << "never played, nothing alive: nothing to step";

    ps->Emit(4);
    EXPECT_EQ(frames(5), 5) << "emitted while stopped: what it emitted ages";
    EXPECT_EQ(ps->particleCount(), 4u);
    // Fifteen frames since Emit make 0.125 s, past the 0.1 s lifetime; the five checked above were
    // only 0.042 s.
    frames(10);
    EXPECT_EQ(ps->particleCount(), 0u) << "aged out";
    EXPECT_EQ(frames(10), 0) << "all gone again: it rests";

    ps->Play();
    EXPECT_EQ(frames(20), 20);
    EXPECT_GT(ps->particleCount(), 0u);
    ps->Stop();
    EXPECT_EQ(frames(5), 5) << "stopped with particles alive: they still age";
    frames(20);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_EQ(frames(10), 0);

    // Switched off and on while resting, it still rests; a play wakes it.
    ps->SetEnabled(false);
    ps->SetEnabled(true);
    EXPECT_EQ(frames(5), 0);
    ps->Play();
    EXPECT_EQ(frames(3), 3);
}

}  // namespace
