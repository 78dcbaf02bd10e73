/*
 * Builds the prey and scenery models from coloured primitives and serves them by name. A builder
 * starts with an empty Mesh, merges parts into it with Put or PutPair and returns it in its own
 * proportions; the ones written here do not call FitSphere. Fish, Head, Eyes and Lifted are steps
 * that several builders share, and the look tables hold the colours that a scheme number selects.
 * Catalog ties names, scheme counts and builder functions together, Find searches it, and IndexOf
 * turns an entry back into its position. The scheme number indexes the colour arrays directly, so
 * it must lie from 0 to one below the entry's `schemes`.
 */
#include "game/art/ModelMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "game/art/ModelKit.h"
#include "game/art/SpaceMeshes.h"

using namespace ModelKit;

namespace ModelMeshes {
namespace {

const glm::vec4 kWhite = Hex(0xFFFFFF), kBlack = Hex(0x1A1A24), kDarkGlass = Hex(0x24405E);

// Big friendly eyes: the first thing a player reads on a small screen.
void Eyes(Mesh& m, glm::vec3 at, float r) {
    const Mesh white = Mesh::Sphere(r, 8, 5, kWhite);
    const Mesh pupil = Mesh::Sphere(r * 0.55f, 6, 4, kBlack);
    PutPair(m, white, at);
    // The pupil must stick out of the white to be seen. Its offset is about 0.70r long (0.6, 0.1
    // and 0.35 combined) and its radius is 0.55r, so it reaches 1.25r from the eye's centre. With
    // an offset under 0.45r it would vanish inside the white. The offset leans outward and
    // forward, and PutPair mirrors it for the other eye.
    PutPair(m, pupil, at + glm::vec3(r * 0.6f, r * 0.1f, r * 0.35f));
}

// Floats ride higher so more of the painted hull shows above the water.
Mesh Lifted(const Mesh& m, float dy) {
    // The whole finished model is copied and shifted, so the coordinates inside a boat builder are
    // all in the frame before the lift. A part added after this call would sit too low by dy.
    Mesh out;
    Put(out, m, {0, dy, 0});
    return out;
}

// Colours for one scheme of the common fish. Fish gives `body` and `belly` to the tapered body and
// uses `fin` for the tail, dorsal and pectoral fins alike.
struct FishLook {
    glm::vec4 body, belly, fin;
};

// The common fish: a side-flattened body, forked tail, dorsal and pectoral fins, eyes.
Mesh Fish(float length, const std::vector<float>& radii, float width, float tailHeight, float dorsalHeight,
          const FishLook& look, float tailCurve = 0.0f) {
    Mesh m;
    // The radii run from tail to nose, spread evenly along z. A final 0 closes the nose to a
    // point, while a small first value leaves a thin root for the tail.
    const Mesh body = Mesh::TaperedBody(length, radii, 10, look.body, 1.0f, look.belly);
    // Only x is squeezed, so the body keeps its full height. Parts placed on the flanks must
    // therefore multiply their x by `width`, as the pectoral fins and eyes do below; parts on the
    // back use maxR alone.
    Put(m, body, {0, 0, 0}, {0, 0, 0}, {width, 1, 1});
    const float back = -length * 0.5f;
    // The fins and eyes scale from the fattest section, so one set of factors serves fish of
    // different builds. `radii` must not be empty, because the result of max_element is
    // dereferenced at once.
    const float maxR = *std::max_element(radii.begin(), radii.end());
    const Mesh tail = Mesh::Fin(length * 0.22f, tailHeight, -tailHeight * 0.75f, 0.05f, look.fin, tailCurve);
    Put(m, tail, {0, 0.02f, back + length * 0.04f}, {-8, 0, 0});
    // The lower lobe is the same fin rolled half a turn about z. Its pitch has the opposite sign
    // to the upper lobe's, which keeps the fork symmetrical.
    Put(m, tail, {0, -0.02f, back + length * 0.04f}, {8, 0, 180});
    Put(m, Mesh::Fin(length * 0.3f, dorsalHeight, -dorsalHeight * 0.7f, 0.05f, look.fin), {0, maxR * 0.92f, 0.0f});
    const Mesh pectoral = Mesh::Fin(length * 0.14f, maxR * 0.6f, -maxR * 0.4f, 0.03f, look.fin);
    PutPair(m, pectoral, {maxR * width * 0.85f, -maxR * 0.25f, length * 0.1f}, {0, 0, -115});
    Eyes(m, {maxR * width * 0.78f, maxR * 0.22f, length * 0.27f}, maxR * 0.26f);
    return m;
}

// One row per scheme of fish_small. The catalogue's count of 5 must match the rows here, and the
// same holds for the other tables and the colour arrays inside the builders.
const FishLook kSmallLooks[] = {
    {Hex(0xFF8A1E), Hex(0xFFE07A), Hex(0xFF5A1E)}, {Hex(0xFFD21F), Hex(0xFFF4B0), Hex(0xFF9F1C)},
    {Hex(0x6FD94A), Hex(0xE6FFB8), Hex(0x2FB36B)}, {Hex(0xFF6FA8), Hex(0xFFD6E6), Hex(0xD9387A)},
    {Hex(0x3FB7FF), Hex(0xD8F2FF), Hex(0x1F6FE0)},
};

Mesh FishSmall(int s) {
    return Fish(1.6f, {0.04f, 0.16f, 0.34f, 0.44f, 0.42f, 0.3f, 0.0f}, 0.62f, 0.5f, 0.32f, kSmallLooks[s]);
}

// A striped fish needs two more colours than FishLook offers: `stripe` for the band and `edge` for
// the thin border that shows on both sides of it.
struct StripeLook {
    glm::vec4 body, stripe, edge, fin;
};
const StripeLook kStripeLooks[] = {
    {Hex(0xFF7418), Hex(0xFFFFFF), Hex(0x20202C), Hex(0xFF7418)},
    {Hex(0xFFD400), Hex(0x2A2D5C), Hex(0x2A2D5C), Hex(0xFFB000)},
    {Hex(0x2E7DFF), Hex(0xFFE14D), Hex(0xFFE14D), Hex(0x1C4FC2)},
};

Mesh FishStriped(int s) {
    const StripeLook& k = kStripeLooks[s];
    const float length = 1.5f, width = 0.55f;
    const std::vector<float> radii = {0.06f, 0.22f, 0.44f, 0.54f, 0.5f, 0.34f, 0.0f};
    // There is no belly colour in StripeLook, so the belly is the body colour made 15 percent
    // lighter.
    Mesh m = Fish(length, radii, width, 0.5f, 0.42f, {k.body, Shade(k.body, 1.15f), k.fin});
    // Bands just proud of the body: slices of a slightly fatter loft in the stripe colour.
    auto radiusAt = [&](float z) {
        // Maps z to a position in the radius list, then blends the two nearest entries. For z =
        // 0.02, t is (0.02 / 1.5 + 0.5) * 6 = 3.08, so the result lies 8 percent of the way from
        // 0.54 to 0.50, about 0.537. This must use the same length and radii as the Fish call
        // above, or the bands will float off the body or sink into it.
        const float t = (z / length + 0.5f) * float(radii.size() - 1);
        // Clamping t at 0 avoids turning a negative float into size_t, and the cap at size - 2
        // keeps the read of radii[i + 1] inside the list. The three z values used below stay
        // within both limits.
        const size_t i = std::min(radii.size() - 2, size_t(std::max(0.0f, t)));
        const float f = t - float(i);
        return radii[i] + (radii[i + 1] - radii[i]) * f;
    };
    for (float z : {-0.38f, 0.02f, 0.38f}) {
        const float r = radiusAt(z) * 1.04f;
        const Mesh band = Mesh::Cylinder(r, 0.13f, 12, k.stripe);
        // The edge is longer than the band, 0.19 against 0.13, so 0.03 of it shows at each side.
        // It is also slightly thinner, which lets the band cover it in the middle instead of
        // sharing its surface.
        const Mesh edge = Mesh::Cylinder(r * 0.995f, 0.19f, 12, k.edge);
        // Cylinders stand along y, so a pitch of 90 degrees lays them along the fish. The x scale
        // repeats the body's flattening; without it the bands would be round hoops standing off
        // the flanks.
        Put(m, edge, {0, 0, z}, {90, 0, 0}, {width, 1, 1});
        Put(m, band, {0, 0, z}, {90, 0, 0}, {width * 1.01f, 1.01f, 1});
    }
    return m;
}

const FishLook kTunaLooks[] = {
    {Hex(0x27457E), Hex(0xDCE4EC), Hex(0xFFC933)},
    {Hex(0x2F7F96), Hex(0xE4EEF0), Hex(0xF2E14C)},
};

Mesh FishTuna(int s) {
    const FishLook& k = kTunaLooks[s];
    const float length = 1.9f;
    // The large fins take a darker body colour here, which keeps the table's `fin` colour for the
    // finlets alone. The last argument bends the tail, which the other fish leave at 0.
    Mesh m = Fish(length, {0.03f, 0.08f, 0.2f, 0.3f, 0.34f, 0.32f, 0.24f, 0.0f}, 0.75f, 0.62f, 0.3f,
                  {k.body, k.belly, Shade(k.body, 0.9f)}, -0.35f);
    // The yellow finlets toward the tail are the tuna's tell.
    const Mesh finlet = Mesh::Fin(0.06f, 0.08f, -0.04f, 0.02f, k.fin);
    for (int i = 0; i < 4; i++) {
        const float z = -0.72f + 0.11f * float(i);
        // A straight ramp that roughly follows the body's outline as it thickens away from the
        // tail. The first finlet, at z = -0.72, sits at 0.07 where the body radius is about 0.072.
        // It is not computed from the radii, so changing the body means refitting these numbers.
        const float r = 0.07f + 0.06f * float(i);
        Put(m, finlet, {0, r, z});
        Put(m, finlet, {0, -r, z}, {0, 0, 180});
    }
    // The side stripe is turned 6 degrees so its front end swings outward, following a body that
    // widens from the tail. The other flank needs the opposite sign.
    Put(m, Mesh::Box({0.02f, 0.04f, 0.5f}, Hex(0xFFE680)), {0.235f, 0.02f, -0.05f}, {0, 6, 0});
    Put(m, Mesh::Box({0.02f, 0.04f, 0.5f}, Hex(0xFFE680)), {-0.235f, 0.02f, -0.05f}, {0, -6, 0});
    return m;
}

Mesh FishPuffer(int s) {
    const glm::vec4 bodies[] = {Hex(0xF5C542), Hex(0x8FD6E8)};
    const glm::vec4 body = bodies[s], spike = Shade(body, 0.7f);
    Mesh m;
    Put(m, Mesh::TaperedBody(1.3f, {0.1f, 0.4f, 0.58f, 0.62f, 0.55f, 0.32f, 0.0f}, 12, body, 0.95f, Hex(0xFFF6D8)),
        {0, 0, 0});
    const Mesh cone = Mesh::Cone(0.05f, 0.18f, 5, spike);
    // Spikes all over, pointing out from the middle.
    for (int ring = 0; ring < 4; ring++) {
        const float z = -0.36f + 0.24f * float(ring);
        for (int k = 0; k < 8; k++) {
            // Odd rings are turned by half a step, 22.5 degrees, so their spikes fall between
            // those of the neighbouring rings rather than lining up in rows.
            const float a = glm::two_pi<float>() * (float(k) + 0.5f * float(ring % 2)) / 8.0f;
            const float r = 0.58f;
            const glm::vec3 dir(std::cos(a), std::sin(a) * 0.95f, 0);
            // A cone points along +y, and this is the roll about z that turns it toward `dir`. At
            // a = 0, dir is (1, 0), atan2(-1, 0) gives -90 degrees, and the tip swings from +y to
            // +x.
            const float roll = glm::degrees(std::atan2(-dir.x, dir.y));
            Put(m, cone, dir * r + glm::vec3(0, 0, z), {0, 0, roll});
        }
    }
    const Mesh tail = Mesh::Fin(0.2f, 0.3f, -0.25f, 0.04f, Hex(0xFF9F1C));
    Put(m, tail, {0, 0.02f, -0.62f}, {-10, 0, 0});
    Put(m, tail, {0, -0.02f, -0.62f}, {10, 0, 180});
    PutPair(m, Mesh::Fin(0.12f, 0.22f, -0.12f, 0.03f, Hex(0xFF9F1C)), {0.5f, 0, 0.2f}, {0, 0, -100});
    Eyes(m, {0.34f, 0.2f, 0.38f}, 0.16f);
    Put(m, Mesh::Sphere(0.07f, 8, 4, Hex(0xE0456A)), {0, -0.05f, 0.65f}, {0, 0, 0}, {1.2f, 1, 0.6f});
    return m;
}

Mesh Jellyfish(int s) {
    // The frill and tentacle colours are shaded from the bell colour, so a new scheme needs just
    // one entry here and a higher count in the catalogue.
    const glm::vec4 bells[] = {Hex(0xFF8FD1), Hex(0xB48CFF), Hex(0xFFB07A)};
    const glm::vec4 bell = bells[s], frill = Shade(bell, 0.8f), tentacle = Shade(bell, 1.15f);
    Mesh m;
    Put(m, Mesh::Sphere(0.62f, 12, 8, bell), {0, 0.25f, 0}, {0, 0, 0}, {1, 0.72f, 1});
    Put(m, Torus(0.55f, 0.09f, 16, 6, frill, Shade(frill, 0.85f), 1), {0, 0.08f, 0});
    // Wavy tentacles: short tilted segments that zigzag down.
    for (int k = 0; k < 6; k++) {
        const float a = glm::two_pi<float>() * float(k) / 6.0f;
        glm::vec3 p(0.34f * std::cos(a), 0.02f, 0.34f * std::sin(a));
        for (int seg = 0; seg < 4; seg++) {
            // The segments share one vertical axis and only the sign of the tilt alternates, so
            // the lower end of one meets the upper end of the next and the chain does not drift
            // sideways.
            const float tilt = (seg % 2 == 0) ? 16.0f : -16.0f;
            const float len = 0.2f;
            Put(m, Mesh::Cylinder(0.04f - 0.007f * float(seg), len, 5, tentacle), p + glm::vec3(0, -len * 0.5f, 0),
                {0, glm::degrees(a), tilt});
            // `p` is the top of the next segment. A length of 0.2 tilted by 16 degrees is about
            // 0.192 tall, so a step of 0.19 makes the joints overlap slightly. A full step of 0.2
            // would open gaps.
            p.y -= len * 0.95f;
        }
    }
    Put(m, Mesh::Cone(0.2f, 0.5f, 6, Hex(0xFFE4F4)), {0, -0.2f, 0}, {180, 0, 0});
    Eyes(m, {0.22f, 0.3f, 0.5f}, 0.08f);
    return m;
}

// The scheme parameter is unnamed because there is one colour set, but it must stay so that the
// function fits Entry::build. The other single-scheme builders do the same.
Mesh Turtle(int) {
    const glm::vec4 shell = Hex(0x3E9A47), plate = Hex(0x2D7336), skin = Hex(0xA6D46E), belly = Hex(0xEBD991);
    Mesh m;
    Put(m, Mesh::Sphere(0.62f, 12, 6, shell), {0, 0.05f, 0}, {0, 0, 0}, {1, 0.45f, 1.15f});
    Put(m, Mesh::Sphere(0.6f, 12, 4, belly), {0, -0.02f, 0}, {0, 0, 0}, {1.02f, 0.2f, 1.15f});
    // Shell plates: low domes set into the top.
    Put(m, Mesh::Sphere(0.2f, 6, 3, plate), {0, 0.3f, 0}, {0, 30, 0}, {1, 0.5f, 1});
    for (int k = 0; k < 6; k++) {
        const float a = glm::two_pi<float>() * float(k) / 6.0f;
        // The plates are mostly sunk into the shell and only their tops show. The shell peaks at
        // 0.05 + 0.62 * 0.45 = 0.329, while the middle plate reaches 0.3 + 0.1 = 0.4. The ring of
        // six sits lower to follow the curve.
        Put(m, Mesh::Sphere(0.16f, 6, 3, plate), {0.38f * std::cos(a), 0.22f, 0.42f * std::sin(a)}, {0, 0, 0},
            {1, 0.45f, 1});
    }
    Put(m, Mesh::Sphere(0.2f, 8, 6, skin), {0, 0.08f, 0.78f}, {0, 0, 0}, {0.9f, 0.8f, 1.1f});
    Eyes(m, {0.12f, 0.15f, 0.88f}, 0.06f);
    const Mesh flipper = Mesh::Sphere(0.3f, 8, 4, skin);
    PutPair(m, flipper, {0.6f, -0.02f, 0.35f}, {0, -35, 0}, {1.2f, 0.16f, 0.45f});
    PutPair(m, flipper, {0.45f, -0.02f, -0.55f}, {0, 40, 0}, {0.7f, 0.14f, 0.35f});
    Put(m, Mesh::Cone(0.08f, 0.22f, 5, skin), {0, 0, -0.72f}, {-90, 0, 0});
    return m;
}

// Colours for one person, shared by the swimmer, float and surfer builders. `cap` is read only
// when Head is asked for a cap; otherwise the hair is a fixed brown.
struct PersonLook {
    glm::vec4 skin, cap, suit;
};
const PersonLook kPeople[] = {
    {Hex(0xF2C5A0), Hex(0xF03A3A), Hex(0x2F80ED)}, {Hex(0xC68B59), Hex(0xFFD23F), Hex(0xE84393)},
    {Hex(0x8D5524), Hex(0x2F80ED), Hex(0xFF8A1E)}, {Hex(0xFFDBB5), Hex(0x2ECC71), Hex(0x9B59B6)},
};

// A head with a bathing cap or hair and a friendly face looking along +z.
void Head(Mesh& m, glm::vec3 at, float r, const PersonLook& p, bool cap) {
    // The cap or hair is a slightly larger ball moved up and back, so it covers the crown and
    // leaves the face bare. The eyes sit about 0.96r from the centre, right at the skin, so
    // roughly half of each one shows.
    Put(m, Mesh::Sphere(r, 10, 7, p.skin), at);
    if (cap)
        Put(m, Mesh::Sphere(r * 1.06f, 10, 7, p.cap), at + glm::vec3(0, r * 0.28f, -r * 0.12f), {-20, 0, 0},
            {1, 0.8f, 1});
    else
        Put(m, Mesh::Sphere(r * 1.05f, 10, 6, Hex(0x5B3A1E)), at + glm::vec3(0, r * 0.35f, -r * 0.2f), {-25, 0, 0},
            {1, 0.7f, 1});
    PutPair(m, Mesh::Sphere(r * 0.16f, 6, 4, kBlack), at + glm::vec3(r * 0.38f, r * 0.05f, r * 0.88f));
}

Mesh Swimmer(int s) {
    const PersonLook& p = kPeople[s];
    Mesh m;
    // Lying face-forward, the back just at the surface.
    Put(m, Mesh::TaperedBody(1.1f, {0.12f, 0.2f, 0.24f, 0.26f, 0.2f}, 8, p.suit, 0.7f), {0, -0.1f, -0.2f}, {-8, 0, 0});
    Put(m, Mesh::TaperedBody(0.7f, {0.06f, 0.1f, 0.13f}, 6, p.skin), {0.1f, -0.2f, -0.95f}, {-5, 8, 0});
    Put(m, Mesh::TaperedBody(0.7f, {0.06f, 0.1f, 0.13f}, 6, p.skin), {-0.1f, -0.2f, -0.95f}, {-5, -8, 0});
    Head(m, {0, 0.08f, 0.5f}, 0.22f, p, true);
    // Placed in model coordinates, not relative to the head. The eyes are at y = 0.08 + 0.05 *
    // 0.22, about 0.09, so moving the head in the line above means moving this box too. The
    // sunglasses of SwimmerFloat depend on their head in the same way.
    Put(m, Mesh::Box({0.3f, 0.06f, 0.06f}, Hex(0x1F9BDE)), {0, 0.1f, 0.68f});  // goggles
    // Mid stroke: the right arm reaches over the water, the left pulls below.
    Put(m, Mesh::Cylinder(0.07f, 0.75f, 6, p.skin), {0.3f, 0.3f, 0.45f}, {55, 0, -20});
    Put(m, Mesh::Sphere(0.09f, 6, 4, p.skin), {0.42f, 0.52f, 0.76f});
    Put(m, Mesh::Cylinder(0.07f, 0.7f, 6, p.skin), {-0.3f, -0.12f, 0.1f}, {-70, 0, 10});
    return m;
}

Mesh SwimmerFloat(int s) {
    const PersonLook& p = kPeople[s];
    const glm::vec4 rings[] = {Hex(0xFF4D6D), Hex(0xFFB020), Hex(0x35C1FF), Hex(0x7CDB5A)};
    Mesh m;
    // With 16 segments and a swap every 2, the ring gets eight stripes, four of each colour. The
    // segment count must stay a multiple of 4, or two stripes of the same colour would meet where
    // the ring closes.
    Put(m, Torus(0.6f, 0.24f, 16, 8, rings[s], kWhite, 2), {0, 0, 0});
    // A pitch of -90 turns the body's +z end upward, so the last radius, 0.16, ends up at the
    // shoulders.
    Put(m, Mesh::TaperedBody(0.55f, {0.2f, 0.26f, 0.22f, 0.16f}, 8, p.suit), {0, 0.18f, -0.02f}, {-90, 0, 0});
    Head(m, {0, 0.68f, 0.02f}, 0.2f, p, false);
    Put(m, Mesh::Box({0.3f, 0.07f, 0.05f}, kBlack), {0, 0.7f, 0.2f});  // sunglasses
    // Arms resting on the ring and legs dangling out in front.
    PutPair(m, Mesh::Cylinder(0.065f, 0.55f, 6, p.skin), {0.36f, 0.3f, 0.05f}, {0, 0, 60});
    PutPair(m, Mesh::Cylinder(0.08f, 0.7f, 6, p.skin), {0.13f, 0.05f, 0.5f}, {70, 0, 0});
    return m;
}

Mesh Surfer(int s) {
    const PersonLook& p = kPeople[s];
    const glm::vec4 boards[] = {Hex(0xFFD23F), Hex(0x35C1FF), Hex(0xFF6FA8), Hex(0xFFFFFF)};
    Mesh m;
    // The last board is white, and a white stripe would disappear on it, so that scheme gets a red
    // one.
    const glm::vec4 board = boards[s], stripe = s == 3 ? Hex(0xFF4D6D) : kWhite;
    Put(m, Mesh::TaperedBody(1.9f, {0.12f, 0.3f, 0.34f, 0.33f, 0.26f, 0.0f}, 10, board, 0.12f), {0, 0, 0});
    Put(m, Mesh::Box({0.06f, 0.02f, 1.5f}, stripe), {0, 0.04f, -0.05f});
    Put(m, Mesh::Fin(0.16f, 0.16f, -0.08f, 0.03f, board), {0, -0.03f, -0.78f}, {0, 0, 180});
    // Crouched on the board, arms out for balance, looking forward.
    const float footY = 0.04f;
    PutPair(m, Mesh::Cylinder(0.08f, 0.55f, 6, p.skin), {0.16f, footY + 0.25f, -0.25f}, {20, 0, 8});
    // A pitch of -75 rather than -90 leaves the torso leaning 15 degrees forward, which makes the
    // crouch.
    Put(m, Mesh::TaperedBody(0.55f, {0.18f, 0.22f, 0.2f, 0.14f}, 8, p.suit), {0, footY + 0.72f, -0.1f}, {-75, 0, 0});
    PutPair(m, Mesh::Cylinder(0.06f, 0.6f, 6, p.skin), {0.38f, footY + 0.84f, -0.1f}, {0, 0, 75});
    Head(m, {0, footY + 1.12f, -0.04f}, 0.17f, p, false);
    return m;
}

// Colours shared by the rowing and fishing boats. The rowing boat reads `hull` and `bottom`; the
// fishing boat reads `hull` and `trim` and has its own fixed bottom colour.
struct BoatLook {
    glm::vec4 hull, bottom, trim;
};
const BoatLook kBoatLooks[] = {
    {Hex(0xE74C3C), Hex(0xFFFFFF), Hex(0xFFFFFF)}, {Hex(0x2F80ED), Hex(0xF4F1E8), Hex(0xFFD23F)},
    {Hex(0x27AE60), Hex(0xF4F1E8), Hex(0xFFFFFF)}, {Hex(0xF2C94C), Hex(0x2F80ED), Hex(0xFFFFFF)},
};

Mesh BoatRow(int s) {
    const BoatLook& k = kBoatLooks[s];
    HullStyle st;
    st.topside = k.hull;
    st.bottom = k.bottom;
    st.inside = Hex(0xC98E55);
    // The waterline is measured from the hull's rim, not from the model's origin. The rim is
    // placed at y = 0.12 here, so the paint changes at y = -0.18 before the lift.
    st.waterline = -0.3f;
    Mesh m;
    Put(m, Hull(1.8f, {0.36f, 0.44f, 0.46f, 0.42f, 0.28f, 0.0f}, 0.4f, st), {0, 0.12f, 0});
    const glm::vec4 wood = Hex(0xA0683A), oar = Hex(0xD9A066);
    Put(m, Mesh::Box({0.84f, 0.05f, 0.22f}, wood), {0, 0.0f, 0.25f});
    Put(m, Mesh::Box({0.72f, 0.05f, 0.22f}, wood), {0, 0.0f, -0.45f});
    // Oars out to the sides, blades in the water.
    PutPair(m, Mesh::Cylinder(0.03f, 1.0f, 5, oar), {0.62f, 0.02f, 0.05f}, {0, 0, -75});
    PutPair(m, Mesh::Box({0.05f, 0.2f, 0.12f}, oar), {1.08f * 0.88f, -0.1f, 0.05f}, {0, 0, -75});
    return Lifted(m, 0.10f);
}

Mesh BoatFishing(int s) {
    const BoatLook& k = kBoatLooks[s];
    HullStyle st;
    st.topside = k.hull;
    st.bottom = Hex(0x8B2E2E);
    st.deck = Hex(0xC9A27A);
    st.decked = true;
    st.waterline = -0.26f;
    Mesh m;
    Put(m, Hull(1.8f, {0.42f, 0.48f, 0.5f, 0.46f, 0.32f, 0.04f}, 0.4f, st), {0, 0.12f, 0});
    // The wheelhouse with windows all round, set aft; a mast and boom forward.
    const glm::vec3 cab(0, 0.38f, -0.28f);
    Put(m, Mesh::Box({0.56f, 0.5f, 0.52f}, kWhite), cab);
    // A white roof would merge with the white wheelhouse, so white trim is swapped for blue. The
    // exact comparison of floats works because both colours come from the same Hex value.
    Put(m, Mesh::Box({0.66f, 0.06f, 0.62f}, k.trim == kWhite ? Hex(0x2F80ED) : k.trim), cab + glm::vec3(0, 0.28f, 0));
    // Two crossed dark boxes make windows on all four sides. This one is 0.54 deep against the
    // cabin's 0.52 and the next is 0.58 wide against 0.56, so the glass stands 0.01 proud of each
    // wall. Equal sizes would put both surfaces in one plane and make them flicker.
    Put(m, Mesh::Box({0.44f, 0.16f, 0.54f}, kDarkGlass), cab + glm::vec3(0, 0.08f, 0));
    Put(m, Mesh::Box({0.58f, 0.16f, 0.36f}, kDarkGlass), cab + glm::vec3(0, 0.08f, 0));
    const glm::vec4 pole = Hex(0x5A4632);
    Put(m, Mesh::Cylinder(0.03f, 0.95f, 5, pole), {0, 0.6f, 0.38f});
    Put(m, Mesh::Cylinder(0.025f, 0.8f, 5, pole), {0, 0.85f, 0.1f}, {70, 0, 0});
    Put(m, Mesh::Box({0.2f, 0.12f, 0.12f}, Hex(0xFF8A1E)), {0, 1.08f, 0.38f});  // lamp
    // The ring is built lying flat, so a roll of 90 degrees stands it up against the side wall of
    // the wheelhouse.
    Put(m, Torus(0.11f, 0.04f, 10, 5, Hex(0xFF6B1A), kWhite, 2), {0.31f, 0.34f, -0.28f}, {0, 0, 90});
    // Crates of catch on the fore deck.
    Put(m, Mesh::Box({0.22f, 0.14f, 0.2f}, Hex(0x35A7FF)), {0.12f, 0.2f, 0.3f});
    Put(m, Mesh::Box({0.2f, 0.14f, 0.2f}, Hex(0xFFB020)), {-0.14f, 0.2f, 0.42f}, {0, 20, 0});
    return Lifted(m, 0.12f);
}

Mesh BoatSpeed(int s) {
    const glm::vec4 colors[] = {Hex(0xE63946), Hex(0xFFC300), Hex(0x1D7CF2), Hex(0x222831)};
    HullStyle st;
    st.topside = kWhite;
    st.bottom = colors[s];
    st.deck = Hex(0xF1E3CC);
    st.decked = true;
    st.waterline = -0.12f;
    Mesh m;
    Put(m, Hull(1.9f, {0.36f, 0.4f, 0.4f, 0.36f, 0.24f, 0.0f}, 0.3f, st), {0, 0.1f, 0});
    Put(m, Mesh::Box({0.04f, 0.06f, 1.2f}, colors[s]), {0.39f, 0.05f, -0.1f});
    Put(m, Mesh::Box({0.04f, 0.06f, 1.2f}, colors[s]), {-0.39f, 0.05f, -0.1f});
    // The raked windscreen and the seats behind it.
    Put(m, Mesh::Box({0.62f, 0.2f, 0.04f}, Hex(0x9FD8FF, 1.0f)), {0, 0.22f, 0.16f}, {-35, 0, 0});
    PutPair(m, Mesh::Box({0.22f, 0.18f, 0.22f}, colors[s]), {0.14f, 0.2f, -0.2f});
    Put(m, Mesh::Box({0.18f, 0.36f, 0.16f}, Hex(0x2B2D42)), {0, 0.06f, -1.0f});  // outboard
    Put(m, Mesh::Box({0.2f, 0.14f, 0.2f}, colors[s]), {0, 0.26f, -1.0f});
    return Lifted(m, 0.08f);
}

Mesh BoatYacht(int s) {
    const glm::vec4 trims[] = {Hex(0x1D3557), Hex(0x2A9D8F), Hex(0xC9A227)};
    const glm::vec4 trim = trims[s];
    HullStyle st;
    st.topside = kWhite;
    st.bottom = trim;
    st.deck = Hex(0xD9B98C);
    st.decked = true;
    st.waterline = -0.22f;
    Mesh m;
    Put(m, Hull(1.9f, {0.34f, 0.42f, 0.44f, 0.42f, 0.3f, 0.0f}, 0.4f, st), {0, 0.16f, 0});
    Put(m, Mesh::Box({0.05f, 0.05f, 1.3f}, trim), {0.43f, 0.05f, -0.1f});
    Put(m, Mesh::Box({0.05f, 0.05f, 1.3f}, trim), {-0.43f, 0.05f, -0.1f});
    // Two decks of white cabin with a dark window band, a flybridge and a radar mast.
    Put(m, Mesh::Box({0.62f, 0.24f, 0.9f}, kWhite), {0, 0.3f, -0.2f});
    // Wider than the cabin by 0.01 a side but shorter, so the glass shows as a band along the
    // flanks and stays hidden inside at the front and back. The upper deck's band works the same
    // way.
    Put(m, Mesh::Box({0.64f, 0.1f, 0.8f}, kDarkGlass), {0, 0.32f, -0.18f});
    Put(m, Mesh::Box({0.5f, 0.2f, 0.55f}, kWhite), {0, 0.52f, -0.3f});
    Put(m, Mesh::Box({0.52f, 0.08f, 0.4f}, kDarkGlass), {0, 0.54f, -0.25f});
    Put(m, Mesh::Box({0.06f, 0.32f, 0.06f}, Hex(0xDDDDDD)), {0, 0.78f, -0.4f});
    Put(m, Mesh::Box({0.3f, 0.03f, 0.06f}, Hex(0xDDDDDD)), {0, 0.92f, -0.4f});
    return Lifted(m, 0.10f);
}

Mesh ShipCargo(int) {
    HullStyle st;
    st.topside = Hex(0x1D3557);
    st.bottom = Hex(0xB23A3A);
    st.deck = Hex(0x8A8F98);
    st.decked = true;
    st.waterline = -0.2f;
    Mesh m;
    Put(m, Hull(1.9f, {0.26f, 0.3f, 0.3f, 0.3f, 0.3f, 0.26f, 0.14f, 0.0f}, 0.34f, st), {0, 0.12f, 0});
    // Stacks of bright containers, the bridge tower and funnel at the stern.
    const glm::vec4 boxes[] = {Hex(0xE63946), Hex(0xF4A261), Hex(0x2A9D8F), Hex(0x457B9D), Hex(0xFFD166),
                               Hex(0x8AC926)};
    int c = 0;
    for (int row = 0; row < 5; row++) {
        for (int col = 0; col < 3; col++) {
            // Gives stacks of one to three boxes in a fixed, uneven pattern. At row 1, col 1, (1 +
            // 2) % 3 is 0 and the row is odd, so the stack has 1 + 1 + 1 = 3 layers; at row 0, col
            // 1 it has one.
            const int layers = 1 + ((row + col * 2) % 3 == 0 ? 1 : 0) + (row % 2);
            for (int h = 0; h < layers; h++) {
                // `c` counts boxes across all the stacks. Stepping by 5 in a list of 6 moves back
                // one colour each time, so consecutive boxes in a row differ. The 6 must match the
                // size of `boxes`.
                const glm::vec4 color = boxes[(c++ * 5 + row) % 6];
                Put(m, Mesh::Box({0.17f, 0.12f, 0.2f}, color),
                    {-0.18f + 0.18f * float(col), 0.18f + 0.125f * float(h), 0.52f - 0.22f * float(row)});
            }
        }
    }
    Put(m, Mesh::Box({0.52f, 0.4f, 0.2f}, kWhite), {0, 0.32f, -0.68f});
    Put(m, Mesh::Box({0.54f, 0.07f, 0.16f}, kDarkGlass), {0, 0.42f, -0.62f});
    Put(m, Mesh::Box({0.62f, 0.04f, 0.24f}, kWhite), {0, 0.54f, -0.68f});
    Put(m, Mesh::Cylinder(0.06f, 0.3f, 8, Hex(0xE63946)), {0, 0.55f, -0.84f});
    Put(m, Mesh::Cylinder(0.065f, 0.06f, 8, kBlack), {0, 0.72f, -0.84f});
    return Lifted(m, 0.08f);
}

Mesh Seagull(int) {
    const glm::vec4 grey = Hex(0xB8C2CC), tip = Hex(0x2B2D42), beak = Hex(0xFFB627);
    Mesh m;
    Put(m, Mesh::TaperedBody(1.0f, {0.04f, 0.14f, 0.2f, 0.2f, 0.13f}, 8, kWhite), {0, 0, 0});
    Put(m, Mesh::Sphere(0.15f, 8, 6, kWhite), {0, 0.08f, 0.52f});
    Put(m, Mesh::Cone(0.05f, 0.2f, 5, beak), {0, 0.05f, 0.72f}, {90, 0, 0});
    Eyes(m, {0.09f, 0.13f, 0.6f}, 0.04f);
    // Gull wings: up at the shoulder, a kink, then the black-tipped hand drooping.
    const Mesh inner = Mesh::Box({0.55f, 0.04f, 0.3f}, grey);
    const Mesh outer = Mesh::Box({0.45f, 0.035f, 0.22f}, grey);
    const Mesh wingTip = Mesh::Box({0.16f, 0.036f, 0.18f}, tip);
    PutPair(m, inner, {0.32f, 0.12f, 0.06f}, {0, 0, 18});
    // The inner wing rises to about (0.58, 0.205) at its outer end, and this part's root lies near
    // (0.54, 0.207), so the two overlap at the kink. Changing either angle or length means moving
    // the other pieces to keep the wing joined.
    PutPair(m, outer, {0.76f, 0.16f, 0.0f}, {0, 10, -12});
    PutPair(m, wingTip, {1.0f, 0.1f, -0.05f}, {0, 10, -12});
    Put(m, Mesh::Fin(0.16f, 0.3f, -0.05f, 0.03f, kWhite), {0, 0.02f, -0.5f}, {90, 0, 0}, {1, 1, 1});
    Put(m, Mesh::Box({0.3f, 0.03f, 0.22f}, kWhite), {0, 0.02f, -0.55f});
    return m;
}

Mesh PlaneSmall(int s) {
    const glm::vec4 bodies[] = {Hex(0xE63946), Hex(0xFFC300), Hex(0x1D7CF2)};
    const glm::vec4 body = bodies[s], wing = kWhite;
    Mesh m;
    Put(m, Mesh::TaperedBody(1.5f, {0.06f, 0.1f, 0.16f, 0.22f, 0.24f, 0.2f}, 10, body), {0, 0, 0});
    Put(m, Mesh::Sphere(0.16f, 8, 5, Hex(0x9FD8FF)), {0, 0.18f, 0.25f}, {0, 0, 0}, {0.9f, 0.8f, 1.6f});
    Put(m, Mesh::Box({1.9f, 0.05f, 0.34f}, wing), {0, 0.05f, 0.2f});
    // Coloured wing ends laid over the white wing. They are 0.055 thick against 0.05, so their
    // colour wins on the top and bottom faces.
    PutPair(m, Mesh::Box({0.2f, 0.055f, 0.34f}, body), {0.85f, 0.05f, 0.2f});
    Put(m, Mesh::Box({0.6f, 0.04f, 0.2f}, wing), {0, 0.05f, -0.65f});
    Put(m, Mesh::Fin(0.3f, 0.3f, -0.12f, 0.04f, body), {0, 0.08f, -0.62f});
    Put(m, Mesh::Cone(0.1f, 0.16f, 8, Hex(0x555555)), {0, 0, 0.8f}, {90, 0, 0});
    Put(m, Mesh::Box({0.06f, 0.72f, 0.03f}, Hex(0x333333)), {0, 0, 0.86f}, {0, 0, 20});
    PutPair(m, Mesh::Cylinder(0.04f, 0.2f, 5, Hex(0x333333)), {0.2f, -0.22f, 0.3f});
    PutPair(m, Mesh::Cylinder(0.07f, 0.04f, 8, kBlack), {0.2f, -0.32f, 0.3f}, {0, 0, 90});
    return m;
}

Mesh Chest(int) {
    const glm::vec4 wood = Hex(0x9C5A2A), band = Hex(0xFFC933), dark = Hex(0x6B3A17);
    Mesh m;
    Put(m, Mesh::Box({1.0f, 0.5f, 0.66f}, wood), {0, 0.05f, 0});
    Mesh lid = Mesh::Cylinder(0.33f, 1.0f, 10, Shade(wood, 1.1f));
    // The cylinder is rolled to lie along x with its axis at y = 0.3, exactly the top of the box
    // (0.05 + 0.25). Its lower half is buried in the wood, and the upper half shows as a domed
    // lid. The radius of 0.33 is half the box's depth, so the sides line up.
    Put(m, lid, {0, 0.3f, 0}, {0, 0, 90}, {1, 1, 1});
    for (float x : {-0.35f, 0.35f}) {
        Put(m, Mesh::Box({0.08f, 0.52f, 0.68f}, band), {x, 0.05f, 0});
        Put(m, Mesh::Cylinder(0.345f, 0.08f, 10, band), {x, 0.3f, 0}, {0, 0, 90});
    }
    Put(m, Mesh::Box({1.02f, 0.06f, 0.68f}, dark), {0, 0.3f, 0});
    Put(m, Mesh::Box({0.16f, 0.2f, 0.06f}, band), {0, 0.28f, 0.35f});
    Put(m, Mesh::Box({0.05f, 0.07f, 0.02f}, kBlack), {0, 0.26f, 0.385f});
    // Treasure peeking out under the lid.
    for (int k = 0; k < 5; k++)
        Put(m, Mesh::Cylinder(0.07f, 0.02f, 8, Hex(0xFFE066)), {-0.3f + 0.15f * float(k), 0.34f, 0.3f}, {70, 0, 0});
    return m;
}

Mesh Island(int) {
    const glm::vec4 sand = Hex(0xF6D98B), grass = Hex(0x6CC24A), trunk = Hex(0xA87444), leaf = Hex(0x2FA84F);
    Mesh m;
    Put(m, Mesh::Sphere(0.92f, 14, 6, sand), {0, -0.15f, 0}, {0, 0, 0}, {1, 0.32f, 0.9f});
    Put(m, Mesh::Sphere(0.55f, 10, 5, grass), {-0.15f, 0.0f, -0.1f}, {0, 20, 0}, {1, 0.36f, 0.8f});
    Put(m, Mesh::Sphere(0.22f, 6, 4, Hex(0x9A9A9A)), {0.55f, 0.02f, 0.3f}, {0, 0, 0}, {1, 0.6f, 1});
    // A palm leaning over the beach: tapering trunk rings, then a crown of drooping leaves.
    glm::vec3 p(0.1f, 0.12f, 0.05f);
    for (int k = 0; k < 6; k++) {
        const float r = 0.075f - 0.007f * float(k);
        Put(m, Mesh::Cylinder(r, 0.14f, 6, k % 2 ? trunk : Shade(trunk, 0.85f)), p, {0, 0, -6.0f * float(k)});
        // Each step moves further along x as the roll grows, so the trunk curves instead of
        // leaning straight. A rise of 0.13 is less than the ring height of 0.14, which keeps the
        // rings touching. After the loop `p` is (0.4, 0.9, 0.05), and the crown below hangs from
        // it.
        p += glm::vec3(0.02f * float(k), 0.13f, 0);
    }
    for (int k = 0; k < 6; k++) {
        const float yaw = 60.0f * float(k) + 15.0f;
        const Mesh blade = Mesh::TaperedBody(0.55f, {0.0f, 0.1f, 0.13f, 0.08f, 0.0f}, 6,
                                             k % 2 ? leaf : Shade(leaf, 1.2f), 0.18f);
        // Points outward at the leaf's yaw and a little down. The leaf is centred 0.25 along it,
        // slightly less than half its length of 0.55, so its inner end reaches the top of the
        // trunk.
        const glm::vec3 dir(std::sin(glm::radians(yaw)), -0.35f, std::cos(glm::radians(yaw)));
        Put(m, blade, p + dir * 0.25f, {20, yaw, 0});
    }
    PutPair(m, Mesh::Sphere(0.05f, 6, 4, Hex(0x6B4423)), {0.05f, -0.04f, 0.04f});
    Put(m, Mesh::Sphere(0.05f, 6, 4, Hex(0x6B4423)), p + glm::vec3(0.0f, -0.05f, -0.06f));
    return m;
}

Mesh Buoy(int) {
    const glm::vec4 red = Hex(0xE63946);
    Mesh m;
    Put(m, Mesh::Cylinder(0.42f, 0.4f, 12, red), {0, 0.0f, 0});
    Put(m, Mesh::Cylinder(0.43f, 0.12f, 12, kWhite), {0, 0.05f, 0});
    Put(m, Mesh::Cone(0.34f, 0.7f, 12, red), {0, 0.55f, 0});
    Put(m, Mesh::Cylinder(0.35f, 0.1f, 12, kWhite), {0, 0.42f, 0});
    Put(m, Mesh::Sphere(0.12f, 8, 5, Hex(0xFFF176)), {0, 0.95f, 0});
    // Passing the same colour twice gives a plain ring without stripes.
    Put(m, Torus(0.44f, 0.05f, 12, 4, Hex(0x333333), Hex(0x333333)), {0, -0.18f, 0});
    return m;
}

}  // namespace

const std::vector<Entry>& Catalog() {
    // Built on the first call and never changed, so pointers and references to its entries stay
    // valid until the program ends. The order is what IndexOf reports, so inserting a row in the
    // middle shifts the index of the rows after it.
    static const std::vector<Entry> entries = {
        {"fish_small", 5, FishSmall},     {"fish_striped", 3, FishStriped}, {"fish_tuna", 2, FishTuna},
        {"fish_puffer", 2, FishPuffer},   {"jellyfish", 3, Jellyfish},      {"turtle", 1, Turtle},
        {"swimmer", 4, Swimmer},          {"swimmer_float", 4, SwimmerFloat}, {"surfer", 4, Surfer},
        {"boat_row", 4, BoatRow},         {"boat_fishing", 4, BoatFishing}, {"boat_speed", 4, BoatSpeed},
        {"boat_yacht", 3, BoatYacht},     {"ship_cargo", 1, ShipCargo},     {"seagull", 1, Seagull},
        {"plane_small", 3, PlaneSmall},   {"chest", 1, Chest},              {"island", 1, Island},
        {"buoy", 1, Buoy},
        {"satellite", 2, SpaceMeshes::Satellite}, {"asteroid", 3, SpaceMeshes::Asteroid},
        {"space_junk", 2, SpaceMeshes::SpaceJunk}, {"space_capsule", 2, SpaceMeshes::SpaceCapsule},
        {"space_station", 1, SpaceMeshes::SpaceStation},
    };
    return entries;
}

const Entry* Find(const std::string& name) {
    // Every prey laid asks by name: compare lengths first, then bytes, against names measured once.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        // The views point at the string literals in the catalogue, so nothing is copied. They are
        // added in catalogue order, which lets a position in `names` serve as a position in
        // Catalog().
        for (const Entry& e : Catalog()) out.emplace_back(e.name);
        return out;
    }();
    const std::string_view wanted(name);
    // A linear search in which the first match wins, so a duplicate name further down would never
    // be found. An unknown name falls through to nullptr, which the caller has to check for.
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == wanted) return &Catalog()[i];
    return nullptr;
}

// Computed as a distance between addresses, so `entry` must be a reference to an element of
// Catalog() itself. A copy of an entry would give a meaningless number.
size_t IndexOf(const Entry& entry) { return size_t(&entry - Catalog().data()); }

}  // namespace ModelMeshes
