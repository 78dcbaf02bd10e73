#pragma once
// Builds the two scenes of the game from the designer values: 0, the start-up scene (first-launch
// windows and loading line), and 1, the game scene.
#include "game/scenes/GameContent.h"

class Engine;
class Scene;

constexpr int kStartupScene = 0;
constexpr int kGameScene = 1;

void RegisterGameScenes(Engine& engine, const GameContent& content);
void BuildStartupScene(Scene& scene, const GameContent& content);
void BuildGameScene(Scene& scene, const GameContent& content);
