#pragma once
// The mini-boss fights' debug commands and their part of the dump.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Engine;
class Scene;

// Whether `words` is a mini-boss command: "miniboss ...", or "spawn" with a mini-boss template.
bool IsMiniBossDebugCommand(Engine& engine, const std::vector<std::string>& words);
// "spawn TEMPLATE [AHEAD [X [still]]]": a mini-boss AHEAD units in front of the shark (default 20),
// X to the side, patrolling unless "still"; "miniboss ready": the next plane carries one;
// "miniboss damage N": N damage to every live mini-boss, as the abilities deal it.
// Returns an error text, or "".
std::string MiniBossDebugCommand(Engine& engine, const std::vector<std::string>& words);
// The live mini-bosses, the fight's state, its timer and meter, and the opponent's health.
void DumpMiniBoss(Scene& scene, nlohmann::json& out);
