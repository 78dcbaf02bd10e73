#pragma once
// Builds the mini-boss fights into the game scene: the fight manager, its fight screen and windows,
// the sea-floor planes that carry mini-bosses, and the creatures made by code.
#include <string>

#include <glm/vec3.hpp>

class GameCore;
class GameObject;
class Scene;
struct MiniBossContent;
struct MiniBossTemplate;

void BuildMiniBosses(Scene& scene, const MiniBossContent& content, GameCore* core);
// One mini-boss of `t` at world point `at` (under `parent` when given), tuned for the size level.
GameObject* MakeMiniBoss(Scene& scene, const MiniBossContent& content, const MiniBossTemplate& t, GameObject* parent,
                         glm::vec3 at, int sizeLevel);
