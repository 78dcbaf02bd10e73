#pragma once
// The sharks and abilities as the headless runner's dump shows them.
#include <nlohmann/json.hpp>

class GameCore;

// {"abilities": {"SnakeRush": {"seconds", "on", ...}}, "sharks": {"owned": [...], "selected": id}}, added to `dump`.
void DumpSharks(const GameCore& core, nlohmann::json& dump);
