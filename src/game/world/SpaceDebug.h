#pragma once
// The space mode's part of the dump.
#include <nlohmann/json_fwd.hpp>

class Scene;

// "space": whether the way up is open, the climb under way, the shark up there, and the space prey
// spawner's live prey, planes and the prey eaten in space.
void DumpSpace(Scene& scene, nlohmann::json& out);
