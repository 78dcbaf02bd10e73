#pragma once
// Builds the options window over the HUD, its HUD button, and what puts the stored options into
// effect when the game scene starts.
class GameCore;
class Scene;
struct GameContent;

void BuildOptionsWindow(Scene& scene, GameCore* core, const GameContent& content);
