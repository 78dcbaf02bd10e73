/*
 * Builds the mini-boss creatures from simple solids, each facing +z. Creature wraps the look
 * number and hands out a shared mesh whose builder runs when it is first drawn; Build then picks
 * the creature and fits it to a common radius. Because of that fit, the sizes in the creature
 * functions are only proportions: making one outer part longer shrinks all the rest.
 */
#include "game/art/MiniBossMeshes.h"

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "game/art/ModelKit.h"

using namespace ModelKit;

namespace {
// A pair of big friendly eyes looking along +z.
void Eyes(Mesh& m, glm::vec3 at, float r) {
    // The pupil's centre is 0.62 r forward and its radius is 0.55 r, so it reaches 1.17 r and
    // stands out of the white instead of being hidden inside it.
    PutPair(m, Mesh::Sphere(r, 12, 8, Hex(0xFFFFFF)), at);
    PutPair(m, Mesh::Sphere(r * 0.55f, 10, 6, Hex(0x151520)), at + glm::vec3(0, 0, r * 0.62f));
}

Mesh Crab() {
    const glm::vec4 shell = Hex(0xE2553A), dark = Shade(shell, 0.75f), light = Hex(0xF6B38E);
    Mesh m;
    Put(m, Mesh::Sphere(1, 18, 10, shell), {0, 0, 0}, {0, 0, 0}, {2.4f, 0.8f, 1.8f});
    Put(m, Mesh::Sphere(1, 14, 6, light), {0, -0.35f, 0}, {0, 0, 0}, {2.1f, 0.4f, 1.6f});
    for (int i = 0; i < 3; i++) {
        // The three pairs of legs sit at z = -0.9, -0.1 and 0.7, and the upper parts turn by -10,
        // 0 and 10 degrees so that they fan out. The lower part hangs more steeply, at 75 degrees
        // against 35.
        const float z = -0.9f + 0.8f * static_cast<float>(i);
        PutPair(m, Mesh::Box({1.9f, 0.22f, 0.22f}, dark), {2.6f, -0.5f, z}, {0, 10.0f * static_cast<float>(i - 1), -35});
        PutPair(m, Mesh::Box({1.2f, 0.18f, 0.18f}, dark), {3.6f, -1.3f, z}, {0, 0, -75});
    }
    // The claws: an arm, then a pincer of two halves held open toward the front.
    PutPair(m, Mesh::Box({0.35f, 0.35f, 1.6f}, shell), {1.7f, 0, 1.9f}, {0, -25, 0});
    PutPair(m, Mesh::Sphere(1, 14, 8, shell), {1.2f, 0.15f, 2.9f}, {0, 0, 0}, {0.75f, 0.45f, 0.8f});
    PutPair(m, Mesh::Cone(0.32f, 1.0f, 8, light), {1.0f, 0.35f, 3.6f}, {80, 0, 0});
    PutPair(m, Mesh::Cone(0.28f, 0.9f, 8, light), {1.4f, 0.0f, 3.55f}, {100, 0, 0});
    PutPair(m, Mesh::Cylinder(0.08f, 0.7f, 6, dark), {0.55f, 0.9f, 1.3f});
    Eyes(m, {0.55f, 1.3f, 1.3f}, 0.26f);
    return m;
}

Mesh Octopus() {
    const glm::vec4 skin = Hex(0x8E5BD0), spots = Hex(0xC39BF0);
    Mesh m;
    Put(m, Mesh::Sphere(1.6f, 20, 12, skin), {0, 1.0f, -0.4f}, {-15, 0, 0}, {1, 1.25f, 1.1f});
    for (int i = 0; i < 5; i++) {
        // Steps of 1.3 radians end at 5.2, short of a full turn of 6.28, so no two of the five
        // spots meet.
        const float a = 1.3f * static_cast<float>(i);
        Put(m, Mesh::Sphere(0.2f, 8, 5, spots), {std::sin(a) * 1.1f, 2.0f + 0.3f * std::cos(a * 2), -0.6f + std::cos(a) * 0.9f});
    }
    Eyes(m, {0.6f, 0.7f, 1.05f}, 0.34f);
    for (int i = 0; i < 8; i++) {
        // Starting half a step round, at 22.5 degrees, leaves the gap between two arms straight
        // ahead, below the face. The same yaw places the arm on its circle and turns it, so each
        // arm points outward.
        const float yaw = 22.5f + 45.0f * static_cast<float>(i);
        const float r = glm::radians(yaw);
        Mesh arm = Mesh::TaperedBody(3.6f, {0.42f, 0.36f, 0.28f, 0.18f, 0.08f, 0}, 8, skin, 0.8f, spots);
        Put(m, arm, {std::sin(r) * 1.9f, -0.7f, std::cos(r) * 1.9f}, {25, yaw, 0});
    }
    return m;
}

Mesh Anglerfish() {
    const glm::vec4 skin = Hex(0x3D4A5C), belly = Hex(0x7C8CA0), glow = Hex(0xFFE36E), tooth = Hex(0xF5F5F0);
    Mesh m;
    Put(m, Mesh::TaperedBody(5.0f, {0.5f, 1.2f, 1.8f, 1.9f, 1.5f}, 16, skin, 1.0f, belly), {0, 0, 0});
    Put(m, Mesh::Box({2.6f, 0.5f, 0.9f}, Hex(0xA33A3A)), {0, -0.55f, 2.55f});
    for (int i = 0; i < 7; i++) {
        // Upper teeth run from x = -1.05 to 1.05, turned over to point down. The lower ones are
        // shifted by 0.15, nearly half the 0.35 spacing, so the two rows interlock.
        const float x = -1.05f + 0.35f * static_cast<float>(i);
        Put(m, Mesh::Cone(0.12f, 0.45f, 6, tooth), {x, -0.1f, 2.75f}, {180, 0, 0});
        Put(m, Mesh::Cone(0.1f, 0.35f, 6, tooth), {x + 0.15f, -0.95f, 2.7f});
    }
    Eyes(m, {0.95f, 0.75f, 1.9f}, 0.3f);
    // The lure: a rod bending forward from the brow with a glowing bulb.
    Put(m, Mesh::Cylinder(0.07f, 1.6f, 6, skin), {0, 2.2f, 1.2f}, {30, 0, 0});
    Put(m, Mesh::Cylinder(0.06f, 1.0f, 6, skin), {0, 2.85f, 2.1f}, {80, 0, 0});
    Put(m, Mesh::Sphere(0.32f, 12, 8, glow), {0, 2.7f, 2.65f});
    Put(m, Mesh::Fin(1.6f, 1.3f, -0.8f, 0.12f, skin), {0, 1.6f, -0.6f});
    Put(m, Mesh::Fin(1.2f, 1.6f, -0.9f, 0.12f, skin), {0, 0, -2.6f}, {0, 0, 0});
    // The same fin rolled half a turn, which makes the lower lobe of the tail.
    Put(m, Mesh::Fin(1.2f, 1.6f, -0.9f, 0.12f, skin), {0, 0, -2.6f}, {0, 0, 180});
    PutPair(m, Mesh::Fin(0.9f, 1.0f, -0.5f, 0.1f, belly), {1.6f, -0.3f, 0.3f}, {0, 0, -70});
    return m;
}

Mesh Kraken() {
    const glm::vec4 skin = Hex(0xC0392B), belly = Hex(0xF1948A);
    Mesh m;
    // The mantle trails behind; the arms reach toward the shark.
    Put(m, Mesh::TaperedBody(4.2f, {0, 0.9f, 1.3f, 1.4f, 1.2f}, 16, skin, 1.0f, belly), {0, 0.3f, -1.6f});
    PutPair(m, Mesh::Fin(1.6f, 1.5f, -0.6f, 0.12f, skin), {0.5f, 0.3f, -3.0f}, {0, 0, -80});
    Put(m, Mesh::Sphere(1.15f, 16, 10, skin), {0, 0.2f, 0.7f}, {0, 0, 0}, {1, 0.95f, 0.9f});
    Eyes(m, {0.8f, 0.55f, 1.05f}, 0.38f);
    for (int i = 0; i < 8; i++) {
        // The arms form a ring round the forward axis. Each is tilted 14 degrees in all away from
        // it, shared between pitch and yaw by its place on the ring, so the tips spread.
        const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
        Mesh arm = Mesh::TaperedBody(2.8f, {0.3f, 0.26f, 0.2f, 0.12f, 0}, 8, skin, 1.0f, belly);
        Put(m, arm, {std::cos(a) * 0.6f, 0.2f + std::sin(a) * 0.55f, 2.4f}, {-std::sin(a) * 14.0f, std::cos(a) * 14.0f, 0});
    }
    return m;
}

Mesh Build(int look) {
    Mesh m;
    switch (look) {
        case 0: m = Crab(); break;
        case 1: m = Octopus(); break;
        case 2: m = Anglerfish(); break;
        // Any look from 3 up becomes the kraken, so a new creature needs its own case before this
        // one.
        default: m = Kraken(); break;
    }
    FitSphere(m, MiniBossMeshes::kRadius);
    return m;
}
}  // namespace

namespace MiniBossMeshes {
SharedMesh Creature(int look) {
    static std::vector<SharedMesh> made;
    if (made.empty())
        for (int i = 0; i < kLooks; i++) made.push_back(SharedMesh::Later([i] { return Build(i); }));
    // Wraps negative numbers as well: -1 gives the last look.
    return made[static_cast<size_t>(((look % kLooks) + kLooks) % kLooks)];
}
}  // namespace MiniBossMeshes
