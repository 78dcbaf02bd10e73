#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"

namespace {

// A system off any game object: emits from the origin, driven by Simulate.
void Quiet(ParticleSystem& ps) {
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
    for (int i = 0; i < 40; i++) ps.Simulate(0.025f);  // steady state: rate × lifetime
    EXPECT_NEAR(double(ps.particleCount()), 10.0, 1.0);
}

TEST(ParticleSystem, PlayPauseStopAndClear) {
    ParticleSystem ps;
    Quiet(ps);
    ps.emissionRate = 10;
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
    ps.Simulate(0.5f);
    const Particle& p = ps.Particles()[0];
    EXPECT_LT(p.position.y, -1.0f);
    EXPECT_NEAR(ps.ColorAt(p).r, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.ColorAt(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.SizeAt(p), 1.0f, 1e-5f);
}

}  // namespace
