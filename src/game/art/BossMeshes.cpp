/*
 * Builds the boss boats and the guiding arrow as coloured meshes. A look number, wrapped into the
 * table, picks a row of colours, length, storeys and funnel, and BuildBoat derives the hull and
 * cabin sizes from that length. Length reads the same row, so anything laid out by it matches the
 * hull. Meshes are built when first drawn and then shared.
 */
#include "game/art/BossMeshes.h"

#include <memory>
#include <vector>

#include "game/art/ModelKit.h"

namespace {
struct Look {
    uint32_t hull, stripe, cabin;
    float length;
    int decks;      // cabin storeys
    bool funnel;    // a smoke funnel behind the cabin
};
// A row's position is its look number, so moving rows changes which boss gets which boat.
constexpr Look kBoatLooks[BossMeshes::kLooks] = {
    {0xE9ECEF, 0xD6453D, 0x3B82C4, 9, 1, false},  {0x2F6FB0, 0xF2C14E, 0xF5F5F5, 10, 1, false},
    {0x3C8D5A, 0xF5F5F5, 0xE0B04A, 11, 2, false}, {0xF2C14E, 0x1F2A44, 0xD6453D, 12, 2, true},
    {0x8E44AD, 0xF5F5F5, 0x2C3E50, 13, 2, true},  {0xD6453D, 0x1F2A44, 0xF5F5F5, 14, 2, true},
    {0x1F2A44, 0xF2C14E, 0x9AA5B1, 15, 3, true},  {0x6B4F3A, 0xE9ECEF, 0x3C8D5A, 16, 3, true},
    {0x2C3E50, 0xD6453D, 0xE9ECEF, 17, 3, true},  {0x4A4E69, 0xF2C14E, 0x22223B, 18, 3, true},
    {0x22223B, 0xC9ADA7, 0x9A8C98, 19, 4, true},  {0x111111, 0xD6453D, 0x555555, 21, 4, true},
};

Mesh BuildBoat(const Look& l) {
    using namespace ModelKit;
    ModelKit::HullStyle style;
    style.topside = Hex(l.hull);
    style.bottom = Hex(l.stripe);
    style.deck = Shade(Hex(l.hull), 0.8f);
    style.decked = true;
    const float w = l.length * 0.2f;
    Mesh m = Hull(l.length, {w * 0.8f, w, w, w * 0.9f, w * 0.5f, 0}, l.length * 0.12f, style);
    // The hull's bow points +z; the boss faces the shark with its own −z, so the model turns round.
    Mesh boat;
    Put(boat, m, {0, 0, 0}, {0, 180, 0});
    const glm::vec4 cabin = Hex(l.cabin);
    for (int d = 0; d < l.decks; d++) {
        // Each storey is 18% smaller than the ground one: four storeys measure 1, 0.82, 0.64 and
        // 0.46.
        const float k = 1.0f - 0.18f * static_cast<float>(d);
        Put(boat, Mesh::Box({w * 1.3f * k, 1.1f, l.length * 0.3f * k}, Shade(cabin, 1.0f - 0.08f * static_cast<float>(d))),
            {0, 0.55f + 1.1f * static_cast<float>(d), l.length * 0.1f});
        // The window strip is centred on the cabin's front face, which is half the storey's depth
        // (0.15 of the length times k) toward the bow, and it is slightly wider so that it shows
        // at the sides.
        Put(boat, Mesh::Box({w * 1.32f * k, 0.25f, l.length * 0.05f}, Hex(0x9ED8F5)),
            {0, 0.7f + 1.1f * static_cast<float>(d), l.length * 0.1f - l.length * 0.15f * k});
    }
    if (l.funnel) {
        Put(boat, Mesh::Cylinder(w * 0.22f, 1.6f, 12, Hex(l.stripe)),
            {0, 1.1f * static_cast<float>(l.decks) + 0.5f, l.length * 0.25f});
    }
    return boat;
}
}  // namespace

namespace BossMeshes {
// C++ remainders keep the sign of the left side, hence the second step: -1 gives 11 and 12 gives
// 0.
float Length(int look) { return kBoatLooks[((look % kLooks) + kLooks) % kLooks].length; }

SharedMesh Boat(int look) {
    // Filled once, on the first call. The builders run later, so each one copies its index.
    static std::vector<SharedMesh> made;
    if (made.empty())
        for (size_t i = 0; i < BossMeshes::kLooks; i++) made.push_back(SharedMesh::Later([i] { return BuildBoat(kBoatLooks[i]); }));
    const int i = ((look % kLooks) + kLooks) % kLooks;
    return made[static_cast<size_t>(i)];
}

SharedMesh Arrow() {
    static const SharedMesh arrow = SharedMesh::Later([] {
        Mesh m;
        ModelKit::Put(m, Mesh::Box({0.5f, 0.2f, 1.6f}, ModelKit::Hex(0xF2C14E)), {0, 0, -0.3f});
        // The quarter turn about x lays the cone's upward tip along +z, ahead of the shaft.
        ModelKit::Put(m, Mesh::Cone(0.7f, 1.0f, 4, ModelKit::Hex(0xF2C14E)), {0, 0, 0.9f}, {90, 0, 0});
        return m;
    });
    return arrow;
}
}  // namespace BossMeshes
