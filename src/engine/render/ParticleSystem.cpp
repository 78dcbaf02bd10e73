#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Lanes.h"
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
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state >> 8) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    SetUpdateResting(false);
    const glm::vec3 origin = gameObject ? transform().position() : glm::vec3(0);
    const glm::quat rot = gameObject ? transform().rotation() : glm::quat(1, 0, 0, 0);
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && int(particles.size()) < maxParticles; i++) {
        const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * glm::two_pi<float>();
        const glm::vec3 dir = rot * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        glm::vec3 offset(0);
        if (shapeRadius > 0) offset = dir * (shapeRadius * std::cbrt(Random01()));
        particles.push_back({origin + offset, dir * startSpeed, 0.0f, std::max(1e-3f, startLifetime), startSize});
    }
}

namespace {
// Ages and moves `from` into `to` (the same particle or a later one moved down over a spent one),
// all but its lifetime and size. The three numbers of the velocity and of the position are each
// taken in the lanes of one register, with the number after them riding along in the fourth lane,
// unused: the very same operations on each number, so the very same bits as one at a time. Where
// there are no vector registers the compiler takes the lanes one by one.
inline void Advance(const Particle& from, Particle& to, float age, Lanes fall, Lanes dt) {
    static_assert(offsetof(Particle, velocity) == 3 * sizeof(float) && offsetof(Particle, age) == 6 * sizeof(float),
                  "the lanes read a position with the velocity after it, and a velocity with the age after it");
    const char* read = reinterpret_cast<const char*>(&from);
    Lanes velocity, position;
    std::memcpy(&velocity, read + offsetof(Particle, velocity), sizeof velocity);
    std::memcpy(&position, read + offsetof(Particle, position), sizeof position);
    velocity += fall;
    position += velocity * dt;
    // Everything of `from` that is needed is read by now, so writing over it is safe. All four
    // lanes are written, each spare one into the place the next write fills.
    char* write = reinterpret_cast<char*>(&to);
    std::memcpy(write + offsetof(Particle, position), &position, sizeof position);
    std::memcpy(write + offsetof(Particle, velocity), &velocity, sizeof velocity);
    to.age = age;
}
}  // namespace

void ParticleSystem::Simulate(float dt) {
    if (paused || dt <= 0) return;
    // Aged, moved and the spent ones dropped in one pass, keeping the order of the rest: up to the
    // first spent one each stays where it is, and after it each moves down over the gap.
    const glm::vec3 fall = gravity * dt;
    const Lanes fallLanes = LanesOf(fall);
    const Lanes dtLanes = LanesOf(glm::vec3(dt));
    const size_t count = particles.size();
    Particle* all = particles.data();
    size_t kept = 0;
    for (; kept < count; kept++) {
        Particle& p = all[kept];
        const float age = p.age + dt;
        if (age >= p.lifetime) break;
        Advance(p, p, age, fallLanes, dtLanes);
    }
    for (size_t i = kept + 1; i < count; i++) {
        const Particle& p = all[i];
        const float age = p.age + dt;
        if (age >= p.lifetime) continue;
        const float lifetime = p.lifetime, size = p.size;
        Particle& out = all[kept];
        Advance(p, out, age, fallLanes, dtLanes);
        out.lifetime = lifetime;
        out.size = size;
        kept++;
    }
    particles.resize(kept);
    if (!playing) return;
    const float before = playTime;
    playTime += dt;
    for (Burst& b : bursts)
        if (!b.done && b.time >= before && b.time < playTime) {
            Emit(b.count);
            b.done = true;
        }
    emitDebt += std::max(0.0f, emissionRate) * dt;
    const int n = int(emitDebt);
    emitDebt -= float(n);
    Emit(n);
    if (playTime >= duration) {
        if (looping) {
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
