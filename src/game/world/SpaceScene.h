#pragma once
// Builds the space mode into the game scene: the manager, the space prey spawner (asleep until the
// climb), the space sky and its stars, the two hints on the HUD, and what goes quiet once the shark
// is up there (the ocean's spawners, the rain, boss fights, chests and flying bonuses).
class GameCore;
class Scene;
struct GameContent;

void BuildSpaceMode(Scene& scene, const GameContent& content, GameCore* core);
