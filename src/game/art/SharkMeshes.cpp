#include "game/art/SharkMeshes.h"

#include <cmath>
#include <vector>
#include <glm/gtc/constants.hpp>

#include "game/art/ModelKit.h"

using namespace ModelKit;

namespace SharkMeshes {
namespace {

struct SharkLook {
    glm::vec4 back, belly, fin, eye;
    bool hammer = false;
    bool stars = false;
    bool glowStripe = false;
    float girth = 1;   // how thick the body is against its length
    float dorsal = 1;  // the height of the back fin
    bool spots = false;
    glm::vec4 spot{1, 1, 1, 1};
};

// One look per shark of the roster, in its order: white, hammerhead, sand, whale, megalodon, neon, space.
SharkLook LookOf(int kind) {
    const glm::vec4 pupil = Hex(0x151520);
    SharkLook k;
    switch (kind) {
        case 1: k = {Hex(0x7D8F8A), Hex(0xEDEFE6), Hex(0x66786F), pupil, true}; break;
        case 2:
            k = {Hex(0xD9B47A), Hex(0xFFF3DC), Hex(0xB88C4E), pupil};
            k.girth = 0.9f;
            k.spots = true;
            k.spot = Hex(0x9C7440);
            break;
        case 3:
            k = {Hex(0x36597A), Hex(0xE6EEF4), Hex(0x2B4863), pupil};
            k.girth = 1.25f;
            k.dorsal = 0.7f;
            k.spots = true;
            k.spot = Hex(0xF2F6FA);
            break;
        case 4:
            k = {Hex(0x3A3F4A), Hex(0xB9BEC8), Hex(0x2A2E37), Hex(0xFF3B3B)};
            k.girth = 1.12f;
            k.dorsal = 1.45f;
            break;
        case 5: k = {Hex(0x19E8C0), Hex(0xE8FFF8), Hex(0xFF38C7), Hex(0x8A00C2), false, false, true}; break;
        case 6: k = {Hex(0x3B1F7A), Hex(0x9A86E0), Hex(0x2ED3FF), Hex(0xFFF04D), false, true}; break;
        default: k = {Hex(0x5E7A94), Hex(0xF4F6F8), Hex(0x4C667F), pupil}; break;
    }
    return k;
}

void Eye(Mesh& m, glm::vec3 at, float r, glm::vec4 pupil) {
    PutPair(m, Mesh::Sphere(r, 8, 5, Hex(0xFFFFFF)), at);
    PutPair(m, Mesh::Sphere(r * 0.6f, 6, 4, pupil), at + glm::vec3(r * 0.55f, r * 0.1f, r * 0.3f));
}

}  // namespace

SharkParts Build(int kind) {
    const SharkLook k = LookOf(kind);
    SharkParts p;
    Mesh& b = p.body;
    // The body runs from the tail root to the snout; the tail and jaw hang on it as their own parts.
    const float bodyLength = 1.0f - kTailRootZ;
    std::vector<float> radii{0.12f, 0.22f, 0.3f, 0.35f, 0.35f, 0.32f, 0.26f, 0.17f, 0.0f};
    for (float& r : radii) r *= k.girth;
    Put(b, Mesh::TaperedBody(bodyLength, radii, 12, k.back, 0.86f, k.belly), {0, 0, (1.0f + kTailRootZ) * 0.5f});
    Put(b, Mesh::Fin(0.44f, 0.46f * k.dorsal, -0.24f, 0.08f, k.fin, 0.12f), {0, 0.26f * k.girth, 0.22f});
    Put(b, Mesh::Fin(0.12f, 0.12f, -0.07f, 0.04f, k.fin), {0, 0.15f, -0.3f});
    Put(b, Mesh::Fin(0.1f, 0.1f, -0.06f, 0.04f, k.fin), {0, -0.14f, -0.28f}, {0, 0, 180});
    PutPair(b, Mesh::Fin(0.32f, 0.4f, -0.26f, 0.06f, k.fin, 0.1f), {0.25f, -0.14f, 0.42f}, {0, 0, -122});
    // Gill slits and a grin along the snout: a shark, but a friendly one.
    const glm::vec4 line = Shade(k.back, 0.55f);
    for (int g = 0; g < 3; g++)
        PutPair(b, Mesh::Box({0.012f, 0.14f, 0.022f}, line), {0.315f, 0.0f, 0.5f + 0.06f * float(g)}, {0, -8, 0});
    PutPair(b, Mesh::Box({0.2f, 0.022f, 0.03f}, Shade(k.belly, 0.45f)), {0.11f, -0.15f, 0.76f}, {0, 38, 8});
    // Upper teeth tucked behind the jaw; they show when it drops.
    for (int t = 0; t < 4; t++)
        PutPair(b, Mesh::Cone(0.025f, 0.07f, 4, Hex(0xFFFFFF)), {0.04f + 0.05f * float(t), -0.15f, 0.88f - 0.07f * float(t)},
                {180, 0, 0});
    if (k.hammer) {
        Put(b, Mesh::TaperedBody(0.92f, {0.0f, 0.1f, 0.13f, 0.13f, 0.1f, 0.0f}, 6, k.back, 0.4f, k.belly),
            {0, 0.02f, 0.9f}, {0, 90, 0});
        Eye(b, {0.43f, 0.05f, 0.92f}, 0.055f, k.eye);
    } else {
        Eye(b, {0.19f, 0.08f, 0.76f}, 0.065f, k.eye);
    }
    if (k.stars) {
        const glm::vec3 spots[] = {{0.1f, 0.26f, 0.5f},  {-0.14f, 0.24f, 0.1f}, {0.2f, 0.2f, -0.1f},
                                   {-0.2f, 0.18f, 0.62f}, {0.02f, 0.24f, -0.25f}, {0.24f, 0.14f, 0.3f}};
        for (const glm::vec3& s : spots) Put(b, Mesh::Sphere(0.028f, 5, 3, Hex(0xFFF6A8)), s);
    }
    if (k.spots) {
        const glm::vec3 dots[] = {{0.16f, 0.22f, 0.55f}, {-0.16f, 0.22f, 0.55f}, {0.24f, 0.17f, 0.3f}, {-0.24f, 0.17f, 0.3f},
                                  {0.1f, 0.27f, 0.05f},  {-0.1f, 0.27f, 0.05f}, {0.2f, 0.16f, -0.15f}, {-0.2f, 0.16f, -0.15f},
                                  {0.0f, 0.3f, 0.4f},    {0.0f, 0.24f, -0.28f}};
        for (const glm::vec3& d : dots) Put(b, Mesh::Sphere(0.035f, 5, 3, k.spot), d * glm::vec3(k.girth, k.girth, 1));
    }
    if (k.glowStripe) PutPair(b, Mesh::Box({0.03f, 0.04f, 0.9f}, k.fin), {0.315f, 0.03f, 0.2f});

    // The tail: a short stalk and a tall upper lobe over a smaller lower one, its root at the origin.
    Mesh& t = p.tail;
    Put(t, Mesh::TaperedBody(0.32f, {0.05f, 0.09f, 0.13f}, 10, k.back, 0.86f, k.belly), {0, 0, -0.15f});
    Put(t, Mesh::Fin(0.22f, 0.5f, -0.32f, 0.05f, k.fin, 0.22f), {0, 0.02f, -0.28f});
    Put(t, Mesh::Fin(0.18f, 0.32f, -0.18f, 0.05f, k.fin, 0.15f), {0, -0.02f, -0.28f}, {0, 0, 180});

    // The lower jaw, hinged at its back: belly outside, mouth-pink inside, a row of teeth.
    Mesh& j = p.jaw;
    Put(j, Mesh::TaperedBody(0.4f, {0.24f, 0.2f, 0.13f, 0.0f}, 10, Hex(0xC2374F), 0.35f, k.belly), {0, 0, 0.2f});
    for (int n = 0; n < 4; n++)
        PutPair(j, Mesh::Cone(0.022f, 0.06f, 4, Hex(0xFFFFFF)), {0.05f + 0.045f * float(n), 0.03f, 0.3f - 0.06f * float(n)});
    return p;
}

}  // namespace SharkMeshes
