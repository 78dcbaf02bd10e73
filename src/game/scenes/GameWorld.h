#pragma once
// The ocean, the player shark and the food spawners of the game scene.
#include "game/scenes/GameContent.h"

class Scene;
class GameCore;

void BuildGameWorld(Scene& scene, const GameContent& content, GameCore* core);
