#pragma once
// Builds the boss fights into the game scene: the spawner, the HUD widget, the arrow, the fight
// screen with its windows, and the boats made by code.
class GameCore;
class Scene;
struct BossContent;

void BuildBossFights(Scene& scene, const BossContent& content, GameCore* core);
