#pragma once
// Builds the pirate chests and flying bonuses into the game scene: the two placers, the chest slot
// row and chest window, and the flying-bonus window. Call after the world and the HUD are built.
#include <nlohmann/json.hpp>

struct ChestContent;
class GameCore;
class Scene;

void BuildChests(Scene& scene, const ChestContent& content, GameCore* core);

// {"chests": [{"id", "ready", "secondsLeft", "reward"}...], "flyingBonus": {"nextAt", "distance", "placed"}}, added to `dump`.
void DumpChests(Scene& scene, nlohmann::json& dump);
