#pragma once
// Sparks, bubbles and splashes: CPU-simulated round billboards. Emits from the object's position
// (inside a sphere of `shapeRadius`, or a box of `shapeBox`) in random directions within `spreadAngle` of its up axis.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/Component.h"

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
};

class ParticleSystem : public Component {
public:
    float emissionRate = 10.0f;  // particles a second while playing
    float duration = 5.0f;       // seconds of emission per play
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.3f;
    float endSizeScale = 1.0f;   // the size at death relative to the start size
    glm::vec4 startColor{1, 1, 1, 1};  // colour over life: from start to end
    glm::vec4 endColor{1, 1, 1, 0};
    glm::vec3 gravity{0, -9.81f, 0};
    float spreadAngle = 25.0f;   // degrees around the object's up
    float shapeRadius = 0.0f;
    // Half-sizes of a box (in the object's axes) to emit from anywhere in, whatever the direction;
    // when set it takes the place of the sphere (rain over a wide stretch of sea).
    glm::vec3 shapeBox{0, 0, 0};
    int maxParticles = 1000;
    uint32_t seed = 1;

    ParticleSystem() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void Play();
    void Pause();
    // Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    void Emit(int count);
    // Bursts at `time` seconds into a play.
    void AddBurst(float time, int count) { bursts.push_back({time, count, false}); }
    // Advances the simulation by `dt` seconds (Update calls it with the frame's scaled time).
    void Simulate(float dt);

    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }
    size_t particleCount() const { return particles.size(); }
    const std::vector<Particle>& Particles() const { return particles; }
    glm::vec4 ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

private:
    struct Burst {
        float time;
        int count;
        bool done;
    };
    float Random01();

    std::vector<Particle> particles;
    std::vector<Burst> bursts;
    float playTime = 0;
    float emitDebt = 0;
    bool playing = false;
    bool paused = false;
    uint32_t state = 0;
};
