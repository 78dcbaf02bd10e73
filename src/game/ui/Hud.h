#pragma once
// The game scene's screen: coin and gem counters, level badge and bar, the level-up button and window,
// the three upgrade buttons, the popup layer with its pooled templates and the reward-burst icons.
// It also adds the popup manager, the reward-burst manager, the upgrade effects and the reward-offer
// dispatcher, and wires them and the level manager and attributes to their widgets.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class GameCore;
class Scene;

// Call once while building the game scene, after the core, the level manager and the three
// attributes exist (and before the scene wakes).
void BuildHud(Scene& scene, GameCore* core);

// The HUD's drawing pieces, for the other screens built on its canvas.
class GameObject;
class Image;
namespace HudArt {
Image* Dot(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float side, glm::vec4 color);
Image* Block(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color, float radius = 0,
             float degrees = 0);
void GemIcon(GameObject* parent, const std::string& name, float side);
void ChestIcon(GameObject* parent, const std::string& name, float side);
}  // namespace HudArt
