#include "game/art/SharkMeshes.h"

#include <cmath>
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
};

SharkLook LookOf(int kind) {
    const glm::vec4 pupil = Hex(0x151520);
    switch (kind) {
        case 1: return {Hex(0x7D8F8A), Hex(0xEDEFE6), Hex(0x66786F), pupil, true};
        case 2: return {Hex(0xFFC21A), Hex(0xFFF1B8), Hex(0xF29A0B), pupil};
        case 3: return {Hex(0x2A2F3D), Hex(0x7A8096), Hex(0x1B1F29), Hex(0xFF3B3B)};
        case 4: return {Hex(0xD3DBE4), Hex(0xFFFFFF), Hex(0xA4B1C0), pupil};
        case 5: return {Hex(0x19E8C0), Hex(0xE8FFF8), Hex(0xFF38C7), Hex(0x8A00C2), false, false, true};
        case 6: return {Hex(0x3B1F7A), Hex(0x9A86E0), Hex(0x2ED3FF), Hex(0xFFF04D), false, true};
        default: return {Hex(0x44678C), Hex(0xF4F6F8), Hex(0x38597C), pupil};
    }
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
    Put(b, Mesh::TaperedBody(bodyLength, {0.12f, 0.22f, 0.3f, 0.35f, 0.35f, 0.32f, 0.26f, 0.17f, 0.0f}, 12, k.back,
                             0.86f, k.belly),
        {0, 0, (1.0f + kTailRootZ) * 0.5f});
    Put(b, Mesh::Fin(0.44f, 0.46f, -0.24f, 0.08f, k.fin, 0.12f), {0, 0.26f, 0.22f});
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
