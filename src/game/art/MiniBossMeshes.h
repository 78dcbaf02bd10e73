#pragma once
// The mini-bosses, made by code: a giant crab, an octopus, an anglerfish and a kraken. Each faces
// +z, is centred on its body and fits a ball of kRadius.
#include "engine/render/Mesh.h"

namespace MiniBossMeshes {
constexpr int kLooks = 4;
constexpr float kRadius = 3;
// The creature of look `look` (wrapped into the looks there are).
SharedMesh Creature(int look);
}  // namespace MiniBossMeshes
