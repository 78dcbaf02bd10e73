/*
 * Keeps a plain array of live particles and steps it once per Update with scaled time. Simulate
 * first ages and moves what is alive, then, while playing, lets due bursts and the steady rate
 * call Emit, so a new particle first moves on the following step. Emit also works without Play.
 * Update rests the component once it is idle, so Play and Emit both end that rest.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/routine/Time.h"
#include "engine/scene/Transform.h"

void ParticleSystem::Wake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(time().deltaTime);
    // Stopped with nothing alive, a step changes nothing until it plays or emits again.
    if (!playing && particles.empty()) SetUpdateResting(true);
}

// Resuming from a pause keeps the play time, emission debt and burst flags; a call while already
// playing changes nothing.
void ParticleSystem::Play() {
    SetUpdateResting(false);
    if (paused) {
        paused = false;
        return;
    }
    if (playing) return;
    playing = true;
    playTime = 0;
    emitDebt = 0;
    for (Burst& b : bursts) b.done = false;
    if (state == 0) state = seed ? seed : 1;
}

void ParticleSystem::Pause() {
    if (playing) paused = true;
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    paused = false;
    if (clear) particles.clear();
}

float ParticleSystem::Random01() {
    // xorshift: cheap and repeatable per system, independent of the game's random stream
    if (state == 0) state = seed ? seed : 1;
    // A zero state would stay zero through these shifts, hence the fallback to 1 above.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never 1.
    return float(state >> 8) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    SetUpdateResting(false);
    const glm::vec3 origin = gameObject ? transform().position() : glm::vec3(0);
    const glm::quat rot = gameObject ? transform().rotation() : glm::quat(1, 0, 0, 0);
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && int(particles.size()) < maxParticles; i++) {
        // Even steps in the cosine spread directions evenly over the cap; even steps in the angle
        // would crowd them around the axis.
        const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * glm::two_pi<float>();
        const glm::vec3 dir = rot * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        glm::vec3 offset(0);
        if (shapeBox.x > 0 || shapeBox.y > 0 || shapeBox.z > 0) {
            const glm::vec3 u{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
            offset = rot * (u * shapeBox);
        } else if (shapeRadius > 0) {
            // Volume grows with the cube of the radius, so the cube root fills it evenly: 0.125
            // gives half the radius.
            offset = dir * (shapeRadius * std::cbrt(Random01()));
        }
        particles.push_back({origin + offset, dir * startSpeed, 0.0f, std::max(1e-3f, startLifetime), startSize});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused || dt <= 0) return;
    // Aged, moved and the spent ones dropped in one pass, keeping the order of the rest.
    const glm::vec3 fall = gravity * dt;
    size_t kept = 0;
    for (size_t i = 0; i < particles.size(); i++) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += fall;
        p.position += p.velocity * dt;
        if (kept != i) particles[kept] = p;
        kept++;
    }
    particles.resize(kept);
    if (!playing) return;
    const float before = playTime;
    playTime += dt;
    // The window includes its start and excludes its end, so a burst at 0 fires on the first step.
    for (Burst& b : bursts)
        if (!b.done && b.time >= before && b.time < playTime) {
            Emit(b.count);
            b.done = true;
        }
    // Fractions carry over: at 10 a second and 0.016 s steps, the seventh step reaches 1.12, emits
    // one and keeps 0.12.
    emitDebt += std::max(0.0f, emissionRate) * dt;
    const int n = int(emitDebt);
    emitDebt -= float(n);
    Emit(n);
    if (playTime >= duration) {
        if (looping) {
            // Keeps the overshoot: 5.02 with a duration of 5 goes on from 0.02.
            playTime = std::fmod(playTime, std::max(duration, 1e-3f));
            for (Burst& b : bursts) b.done = b.time < playTime;
        } else {
            playing = false;
        }
    }
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1.0f + (endSizeScale - 1.0f) * t);
}
