#pragma once
// The small toolkit the model builders share: colours from hex, placing primitives into one mesh,
// and the few shapes the engine has no builder for (rings, open hulls).
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace ModelKit {

glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f);
glm::vec4 Shade(glm::vec4 c, float k);  // k < 1 darker, > 1 lighter (clamped)
// Translate, then rotate (Euler degrees, the engine's order), then scale.
glm::mat4 Trs(glm::vec3 position, glm::vec3 eulerDegrees = {0, 0, 0}, glm::vec3 scale = {1, 1, 1});
void Put(Mesh& into, const Mesh& part, glm::vec3 position, glm::vec3 eulerDegrees = {0, 0, 0},
         glm::vec3 scale = {1, 1, 1});
// Puts `part` and its mirror image across x = 0 (pairs of eyes, fins, arms).
void PutPair(Mesh& into, const Mesh& part, glm::vec3 position, glm::vec3 eulerDegrees = {0, 0, 0},
             glm::vec3 scale = {1, 1, 1});
// A quad wound so its face points away from `inside`.
void QuadAway(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, glm::vec3 inside);
// The same quad seen from the other side: its face points toward `inside` (the inner hull).
void QuadToward(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color, glm::vec3 inside);

// A ring lying in the x-z plane; every `stripeEvery` segments swap between the two colours.
Mesh Torus(float radius, float tube, int segments, int sides, glm::vec4 colorA, glm::vec4 colorB,
           int stripeEvery = 2);

struct HullStyle {
    glm::vec4 topside{1, 1, 1, 1};     // above `waterline`
    glm::vec4 bottom{0.8f, 0.2f, 0.2f, 1};
    glm::vec4 inside{0.75f, 0.55f, 0.35f, 1};
    glm::vec4 deck{0.85f, 0.7f, 0.5f, 1};
    float waterline = -0.1f;
    bool decked = false;  // a flat deck at the rim instead of an open inside
    float bulwark = 0.06f;  // a low wall round a deck, so the hull colour reads from above too
};
// A boat hull along z with its rim at y = 0: U sections of half-widths `widths` (stern to bow, the
// last may be 0 for a pointed bow), `depth` deep amidships and shallower toward a narrow bow.
Mesh Hull(float length, const std::vector<float>& widths, float depth, const HullStyle& style);

// Scales the mesh about its origin so its farthest vertex sits at `radius`.
void FitSphere(Mesh& m, float radius);
float FarthestVertex(const Mesh& m);

}  // namespace ModelKit
