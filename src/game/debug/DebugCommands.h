#pragma once
// Development commands (add coins and gems, set a stored key, show the state), shared by the
// headless runner's `debug` lines and the in-game debug panel.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Engine;

namespace DebugCommands {
// Runs one command given as words (e.g. {"money", "5000"}). Returns an error text, empty on success.
std::string Run(Engine& engine, const std::vector<std::string>& words);
// The whole state as JSON: wallets, levels, attributes, every stored key, visible widgets and texts.
nlohmann::json Dump(Engine& engine);
// The commands and their arguments, one per line, for help texts.
std::string Help();
}  // namespace DebugCommands
