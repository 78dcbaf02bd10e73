#pragma once
// What the suction, laser eye, fire breath and grow have done, for the headless runner's dump.
#include <nlohmann/json.hpp>

class GameCore;

// Adds to each ability's entry of `abilities`: prey eaten through it, mini-boss hits, and its own state.
void DumpAbilityReach(const GameCore& core, nlohmann::json& abilities);
