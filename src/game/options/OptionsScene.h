#pragma once
// Builds the options window over the HUD, its HUD button, what puts the stored options into effect
// when the game scene starts, and the debug panel.
class GameCore;
class Scene;
struct GameContent;

void BuildOptionsAndDebugPanel(Scene& scene, GameCore* core, const GameContent& content);
