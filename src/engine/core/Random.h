#pragma once
// Seedable random numbers, the same on every platform (our own generator and mappings, not the
// standard library's distributions, whose results differ between standard libraries).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // A float in [0, 1], both ends included.
    float Value();
    // A float in [a, b], both ends included.
    float Range(float a, float b);
    // An int in [a, b): a included, b excluded. Returns a when b <= a.
    int Range(int a, int b);
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();

private:
    uint64_t state[2];
};
