/*
 * Builds space props and a sky backdrop out of simple solids. Each builder starts with an empty
 * mesh, appends coloured, placed and turned shapes through Put and returns the result, so builders
 * share no state and can run in any order. A scheme number goes through Pick to choose paint, and
 * in Asteroid it also moves the lumps. Irregular sizes and places come from Scatter, where the
 * second argument keeps one property's values apart from another's.
 */
#include "game/art/SpaceMeshes.h"

#include <cmath>

#include "game/art/ModelKit.h"

using namespace ModelKit;

namespace SpaceMeshes {
namespace {
// A fixed scatter in [0, 1): the same sky and the same rocks every run.
float Scatter(int i, float k) { return std::fmod(std::fabs(std::sin(float(i) * 12.9898f + k * 78.233f) * 43758.547f), 1.0f); }

// Wraps any scheme into the table, negative ones too: with three colours, -1 % 3 is -1, adding 3
// gives 2, so the last colour is used. The count must be above zero and match the array.
glm::vec4 Pick(const glm::vec4* colors, int count, int scheme) { return colors[((scheme % count) + count) % count]; }

// Solar wings either side of x = 0: a frame and cells in rows.
void Wings(Mesh& m, float span, float width, float from, glm::vec4 cell) {
    for (float side : {-1.0f, 1.0f}) {
        Put(m, Mesh::Cylinder(0.05f, from, 4, Hex(0xB8BEC8)), {side * from * 0.5f, 0, 0}, {0, 0, 90});
        // The frame starts where the strut ends: with from 0.45 and span 2.2 it covers x = 0.45 to
        // 2.65, centred on 1.55.
        Put(m, Mesh::Box({span, 0.05f, width}, Hex(0x8A93A3)), {side * (from + span * 0.5f), 0, 0});
        // Each cell is thicker than the frame, 0.07 against 0.05, so it shows on both faces
        // instead of sharing a plane with it. A span of 2.2 gives cells 0.49 wide at a pitch of
        // 0.55.
        for (int i = 0; i < 4; i++)
            Put(m, Mesh::Box({span / 4.0f - 0.06f, 0.07f, width - 0.08f}, cell),
                {side * (from + span * (float(i) + 0.5f) / 4.0f), 0, 0});
    }
}
}  // namespace

Mesh Satellite(int scheme) {
    const glm::vec4 bodies[] = {Hex(0xE2B53C), Hex(0xD9DEE6)};  // gold foil, white paint
    const glm::vec4 cells[] = {Hex(0x2F5FC4), Hex(0x3E3A8F)};
    Mesh m;
    const glm::vec4 body = Pick(bodies, 2, scheme);
    Put(m, Mesh::Box({0.8f, 0.8f, 1.1f}, body), {0, 0, 0});
    Put(m, Mesh::Box({0.84f, 0.1f, 1.14f}, Shade(body, 0.8f)), {0, 0.2f, 0});
    Wings(m, 2.2f, 0.7f, 0.45f, Pick(cells, 2, scheme));
    Put(m, Mesh::Cone(0.45f, 0.3f, 10, Hex(0xF2F4F7)), {0, 0, 0.7f}, {-90, 0, 0});
    Put(m, Mesh::Cylinder(0.03f, 0.5f, 4, Hex(0x9AA1AD)), {0, 0, 0.95f}, {90, 0, 0});
    Put(m, Mesh::Sphere(0.06f, 6, 3, Hex(0xFF5A4E)), {0, 0, 1.2f});
    return m;
}

Mesh Asteroid(int scheme) {
    const glm::vec4 rocks[] = {Hex(0x8B8178), Hex(0x6E6A66), Hex(0x9A7356)};
    const glm::vec4 rock = Pick(rocks, 3, scheme);
    Mesh m;
    Put(m, Mesh::Sphere(1.0f, 9, 5, rock), {0, 0, 0}, {0, 0, 0}, {1.1f, 0.85f, 1});
    for (int i = 0; i < 7; i++) {
        // Angles a and b act as longitude and latitude. The index shift gives each scheme its own
        // run of seven, so scheme 1 reads 7 to 13. Schemes 0 and 3 share a colour but not a lump
        // layout; lump size and shade use i alone and stay the same for all schemes.
        const float a = Scatter(i + scheme * 7, 1) * 6.283f, b = Scatter(i + scheme * 7, 2) * 3.0f - 1.5f;
        const glm::vec3 at{std::cos(a) * std::cos(b) * 0.75f, std::sin(b) * 0.6f, std::sin(a) * std::cos(b) * 0.75f};
        Put(m, Mesh::Sphere(0.35f + Scatter(i, 3) * 0.3f, 7, 3, Shade(rock, 0.85f + Scatter(i, 4) * 0.3f)), at);
    }
    // Craters: dark dimples on the face the shark swims at.
    for (int i = 0; i < 3; i++)
        Put(m, Mesh::Cylinder(0.18f + Scatter(i, 5) * 0.12f, 0.05f, 8, Shade(rock, 0.6f)),
            {Scatter(i, 6) * 0.8f - 0.4f, Scatter(i, 7) * 0.6f - 0.3f, 0.93f}, {90, 0, 0});
    return m;
}

Mesh SpaceJunk(int scheme) {
    const glm::vec4 paints[] = {Hex(0xF0F0F0), Hex(0xE86A3A)};
    const glm::vec4 paint = Pick(paints, 2, scheme);
    Mesh m;
    Put(m, Mesh::Cylinder(0.45f, 1.8f, 10, paint), {0, 0, 0}, {90, 0, 0});
    Put(m, Mesh::Cylinder(0.47f, 0.2f, 10, Hex(0x3A3F4A)), {0, 0, 0.5f}, {90, 0, 0});
    Put(m, Mesh::Cone(0.38f, 0.5f, 10, Hex(0x4A4F59)), {0, 0, -1.1f}, {-90, 0, 0});
    for (int i = 0; i < 3; i++)
        Put(m, Mesh::Box({0.5f, 0.04f, 0.35f}, Hex(0xB8BEC8)), {0.9f - float(i) * 0.9f, 0.6f + Scatter(i, 8) * 0.3f, 0.4f},
            {Scatter(i, 9) * 90.0f, Scatter(i, 10) * 180.0f, 30});
    return m;
}

Mesh SpaceCapsule(int scheme) {
    const glm::vec4 hulls[] = {Hex(0xDADDE3), Hex(0x2F3440)};
    Mesh m;
    Put(m, Mesh::Cone(0.9f, 1.3f, 12, Pick(hulls, 2, scheme)), {0, 0, -0.3f}, {90, 0, 0});
    Put(m, Mesh::Cylinder(0.95f, 0.18f, 12, Hex(0x6B4A33)), {0, 0, -0.4f}, {90, 0, 0});
    Put(m, Mesh::Cylinder(0.22f, 0.3f, 8, Hex(0xC4CAD4)), {0, 0, 0.95f}, {90, 0, 0});
    Put(m, Mesh::Sphere(0.16f, 6, 3, Hex(0x7FD3FF)), {0, 0.35f, 0.25f});
    return m;
}

// The scheme is ignored, so every station looks the same; the parameter keeps the signature in
// line with the other prey builders.
Mesh SpaceStation(int) {
    Mesh m;
    Put(m, Torus(1.0f, 0.12f, 18, 6, Hex(0xE7EAF0), Hex(0xB8BEC8), 3), {0, 0, 0}, {90, 0, 0});
    Put(m, Mesh::Cylinder(0.22f, 1.2f, 10, Hex(0xD0D5DD)), {0, 0, 0}, {90, 0, 0});
    for (int i = 0; i < 4; i++)
        Put(m, Mesh::Cylinder(0.04f, 0.85f, 4, Hex(0x9AA1AD)), {0, 0, 0}, {0, 0, float(i) * 90.0f + 45.0f});
    Put(m, Mesh::Box({0.2f, 1.6f, 0.5f}, Hex(0x2F5FC4)), {0, 0, -0.75f});
    Put(m, Mesh::Box({1.6f, 0.2f, 0.5f}, Hex(0x2F5FC4)), {0, 0, -0.75f});
    Put(m, Mesh::Sphere(0.08f, 6, 3, Hex(0x7CFF9A)), {0, 0, 0.65f});
    return m;
}

Mesh StarField() {
    Mesh m;
    const glm::vec4 tints[] = {Hex(0xFFFFFF), Hex(0xCFE0FF), Hex(0xFFF1C9), Hex(0xBFD4FF)};
    for (int i = 0; i < 420; i++) {
        // Even over the sphere: the height uniform, the turn uniform.
        const float y = Scatter(i, 11) * 2.0f - 1.0f, a = Scatter(i, 12) * 6.283f, r = std::sqrt(1.0f - y * y);
        // Height and ring radius satisfy r * r + y * y = 1, which puts every star centre on the
        // shell: y = 0.6 gives r = 0.8, so 360 up and 480 out, 600 from the origin.
        const glm::vec3 at = glm::vec3(std::cos(a) * r, y, std::sin(a) * r) * kSkyRadius;
        const float s = 0.9f + Scatter(i, 13) * 1.8f;
        Put(m, Mesh::Box(glm::vec3(s), tints[i % 4]), at, {Scatter(i, 14) * 90.0f, Scatter(i, 15) * 90.0f, 0});
    }
    // The blue planet left behind, low ahead, and a small moon high on the right.
    Put(m, Mesh::Sphere(120.0f, 24, 12, Hex(0x2F7FD8)), {-220, -160, 470});
    // Land patches sit 104 from the planet's centre, inside its radius of 120, and only their
    // outer parts break the surface. The fixed -0.6 turns them towards the origin and keeps the
    // vector from being zero before normalize. The centre repeats the planet's position, so move
    // both together.
    for (int i = 0; i < 9; i++)
        Put(m, Mesh::Sphere(28.0f + Scatter(i, 16) * 20.0f, 8, 4, Hex(0x5BBF72)),
            glm::vec3(-220, -160, 470) + glm::normalize(glm::vec3(Scatter(i, 17) - 0.5f, Scatter(i, 18) - 0.3f, -0.6f)) * 104.0f,
            {0, 0, 0}, {1, 0.35f, 1});
    Put(m, Mesh::Sphere(40.0f, 16, 8, Hex(0xC9C4BC)), {300, 260, 420});
    return m;
}

}  // namespace SpaceMeshes
