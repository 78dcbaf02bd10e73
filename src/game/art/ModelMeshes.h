#pragma once
// The catalogue of prey and scenery models: each name, how many colour schemes it has, and the
// code that builds its mesh (facing +z, fitted to a sphere of radius 1 round its origin).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace ModelMeshes {

struct Entry {
    const char* name;
    int schemes;               // colour schemes colorSeed picks among (1: always the same)
    Mesh (*build)(int scheme);
};

const std::vector<Entry>& Catalog();
const Entry* Find(const std::string& name);
// Where an entry of Catalog() stands in it (0 for the first).
size_t IndexOf(const Entry& entry);
// The model radius every catalogue mesh is fitted to (a hair inside 1 for the flat-shaded facets).
constexpr float kFitRadius = 0.98f;

}  // namespace ModelMeshes
