#pragma once
// The boss boats, made by code: one look per boss, bigger and darker as the list goes on.
#include "engine/render/Mesh.h"

namespace BossMeshes {
constexpr int kLooks = 12;
// The boat of look `look` (wrapped into the looks there are), bow toward −z, keel near y = −1.
SharedMesh Boat(int look);
// The hull's length of that look (the strike points and the box volume are laid out by it).
float Length(int look);
// A flat arrow pointing along +z, for the marker that leads the shark to the boat.
SharedMesh Arrow();
}  // namespace BossMeshes
