#pragma once
// The ocean's own scenery, one set per world style: banks that line the swimming lane, landmarks on
// the sea floor and the surface tiles (foam, whitecaps, floes). Unlike the prey models these keep
// their world size (metres), so a bank can stand tens of units tall.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace SceneryMeshes {

struct Entry {
    const char* name;
    Mesh (*build)();
};

const std::vector<Entry>& Catalog();
const Entry* Find(const std::string& name);

}  // namespace SceneryMeshes
