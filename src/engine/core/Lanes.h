#pragma once
// Four floats worked on side by side in the lanes of one register where the machine has them (the
// compiler takes the lanes one by one where not, as in the browser build without SIMD): each lane
// takes exactly the operations a single float would, so the results are the same bits. The vector
// extension is GCC's and clang's.
#include <cstdint>
#include <glm/vec3.hpp>

typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t LaneMask __attribute__((vector_size(16)));  // what comparing two Lanes gives

// A vector's three numbers and a fourth, spare one.
inline Lanes LanesOf(const glm::vec3& v, float spare = 0.0f) { return Lanes{v.x, v.y, v.z, spare}; }
// The same number in every lane.
inline Lanes Splat(float x) { return Lanes{x, x, x, x}; }
