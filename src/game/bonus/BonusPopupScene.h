#pragma once
// Builds the bonus popups and the sharknado into the game scene: the tornado rig on the player
// shark, the sharknado meter's button, the popup spot the VIP and sharknado offers share, their
// windows, the countdown, and the rotation that takes turns between the offers. Call after the
// world, the HUD and the boss fights are built. Also the `debug bonus` command and the dump's part.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Engine;
class GameCore;
class Scene;

void BuildBonusPopups(Scene& scene, GameCore* core);

// "bonus popup vip|sharknado": the rotation puts that popup up now; "bonus meter full": the
// sharknado meter is filled. Returns an error text, or "".
std::string BonusDebugCommand(Engine& engine, const std::vector<std::string>& words);
// {"bonus": {"up", "next", "timer", "showBonusTime", "popupShown", "vip": {...}, "offer": {...}, "meter": {...},
//  "sharknado": {"running", "secondsLeft", "source", "eatenInSpin", "spins"}}}
void DumpBonus(Scene& scene, nlohmann::json& out);
