/*
 * Paints the hand pixel by pixel from signed distances to simple shapes, then keeps the four
 * finished pictures in static storage. HandShape joins the shapes by taking the smallest distance,
 * and Draw turns that distance into soft edges, a dark rim and skin.
 */
#include "game/tutorial/HandArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/render/DrawList2D.h"

namespace {
constexpr int kSide = 128;

// Projects p onto the segment a-b and clamps to its ends, which gives the round caps. The ends
// must differ, as the squared length is a divisor.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance to the hand's outline in pixels (negative inside), finger up.
float HandShape(glm::vec2 p, bool pressing) {
    // With radius 11 the finger's top edge lies at y = 3 released and y = 13 pressing.
    const float tip = pressing ? 24 : 14;
    float d = RoundBox(p, {66, 92}, {30, 24}, 14);                   // the fist
    d = std::min(d, Capsule(p, {54, tip}, {54, 80}, 11));            // the index finger
    d = std::min(d, Capsule(p, {36, 84}, {24, 64}, 9));              // the thumb
    for (float x : {70.0f, 84.0f}) d = std::min(d, Capsule(p, {x, 72}, {x, 80}, 9));  // folded fingers
    return d;
}

Texture2D Draw(bool pressing, bool down) {
    Texture2D t;
    t.width = t.height = kSide;
    t.channels = 4;
    t.pixels.assign(static_cast<size_t>(kSide * kSide * 4), 0);
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++) {
            // Samples pixel centres. Flipping mirrors the rows: y = 0 samples 127.5 instead of
            // 0.5.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(down ? kSide - 1 - y : y) + 0.5f);
            const float d = HandShape(p, pressing);
            float r = 0, g = 0, b = 0, a = 0;
            if (pressing) {
                // The tap ring round the fingertip, under the hand.
                const float ring = std::abs(glm::length(p - glm::vec2(54, 22)) - 20) - 3;
                // Opaque to 80% between about 17 and 23 pixels from the ring's centre, with a
                // one-pixel soft edge.
                const float ra = std::clamp(0.5f - ring, 0.0f, 1.0f) * 0.8f;
                r = g = b = 1;
                a = ra;
            }
            // A pixel centre exactly on the outline gets 0.5, which smooths the edge.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) {
                const float skin = std::clamp(-d - 4.0f, 0.0f, 1.0f);  // 4 px of dark rim inside the edge
                const float sr = pressing ? 0.93f : 1.0f, sg = pressing ? 0.85f : 0.93f, sb = pressing ? 0.76f : 0.84f;
                const float cr = 0.16f + (sr - 0.16f) * skin, cg = 0.18f + (sg - 0.18f) * skin, cb = 0.26f + (sb - 0.26f) * skin;
                r = cr * cover + r * (1 - cover);
                g = cg * cover + g * (1 - cover);
                b = cb * cover + b * (1 - cover);
                // Lays the hand over the ring: cover 0.5 on a ring of 0.8 gives 0.5 + 0.8 * 0.5 =
                // 0.9.
                a = cover + a * (1 - cover);
            }
            uint8_t* px = &t.pixels[static_cast<size_t>((y * kSide + x) * 4)];
            px[0] = static_cast<uint8_t>(std::lround(r * 255));
            px[1] = static_cast<uint8_t>(std::lround(g * 255));
            px[2] = static_cast<uint8_t>(std::lround(b * 255));
            px[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return t;
}
}  // namespace

namespace HandArt {
const Texture2D* Released(bool down) {
    // Both directions are drawn on the first call; later calls return pointers to the same
    // pictures.
    static const Texture2D up = Draw(false, false), flipped = Draw(false, true);
    return down ? &flipped : &up;
}
const Texture2D* Holding(bool down) {
    static const Texture2D up = Draw(true, false), flipped = Draw(true, true);
    return down ? &flipped : &up;
}
}  // namespace HandArt
