/*
 * Gradient noise over a lattice of 256 by 256 cells. Noise finds the cell that holds the point,
 * hashes its four corners through the table Perm builds on first use, and blends their Grad values
 * with Fade weights.
 */
#include "engine/core/Perlin.h"

#include <algorithm>
#include <cmath>

namespace Perlin {
namespace {
// A fixed permutation made once from a small generator, so no table has to be carried around.
struct Table {
    int p[512];
    Table() {
        int base[256];
        for (int i = 0; i < 256; i++) base[i] = i;
        unsigned s = 1013904223u;
        for (int i = 255; i > 0; i--) {
            s = s * 1664525u + 1013904223u;
            const int j = static_cast<int>((s >> 8) % static_cast<unsigned>(i + 1));
            std::swap(base[i], base[j]);
        }
        // The second half repeats the first, so p[p[xi] + yi + 1], whose index can reach 255 + 255
        // + 1 = 511, needs no further mask.
        for (int i = 0; i < 512; i++) p[i] = base[i & 255];
    }
};
const Table& Perm() {
    static const Table table;
    return table;
}
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float Noise(float x, float y) {
    const int* p = Perm().p;
    const float fx = std::floor(x), fy = std::floor(y);
    // floor and the mask also carry negative input round: x = -0.25 lies in column 255 with xf =
    // 0.75.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1, yf) - Grad(aa, xf, yf));
    const float x2 = Grad(ab, xf, yf - 1) + u * (Grad(bb, xf - 1, yf - 1) - Grad(ab, xf, yf - 1));
    const float n = x1 + v * (x2 - x1);  // about -1..1
    // On a lattice point every blended term is 0, so whole-number input gives exactly 0.5.
    return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}
}  // namespace Perlin
