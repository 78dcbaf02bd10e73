#pragma once
// The boss fight's debug command and its part of the dump.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Engine;
class Scene;

// "boss ready": the widget's wait is reached now. Returns an error text, or "".
std::string BossDebugCommand(Engine& engine, const std::vector<std::string>& words);
// The next boss's index, the widget's wait, the fight's state and the boat's health.
void DumpBoss(Scene& scene, nlohmann::json& out);
