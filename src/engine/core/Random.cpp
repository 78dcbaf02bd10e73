/*
 * A 128-bit state, filled from one seed by SplitMix, feeds NextU32, and every other draw is built
 * on that. Each call moves the state on, so the same results need the same calls in the same
 * order.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The mixing turns only 0 into 0 and the two counters differ, so both words cannot be 0, a
    // state xorshift would never leave.
    state[0] = SplitMix(x);
    state[1] = SplitMix(x);
}

uint32_t Random::NextU32() {
    // xorshift128+
    uint64_t s1 = state[0];
    const uint64_t s0 = state[1];
    const uint64_t result = s0 + s1;
    state[0] = s0;
    s1 ^= s1 << 23;
    state[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return static_cast<uint32_t>(result >> 32);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    const uint32_t bits = NextU32() >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, because b - a can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Scales instead of taking a remainder: a draw of 2^31 with span 10 gives 5.
    const uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(pick));
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}
