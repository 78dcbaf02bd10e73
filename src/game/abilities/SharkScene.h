#pragma once
// Builds the sharks and abilities of the game scene: every shark's model under the player shark, the
// ability controllers, the roster and the shop's turntable (SharkScene.cpp), and their widgets on the
// HUD (SharkHud.cpp). The world part runs first; the HUD part finds what it wires through the core.
#include "game/abilities/SharkContent.h"

class GameCore;
class GameObject;
class Scene;

// `shark` is the player shark's object, `camera` the main camera (the turntable stands before it).
void BuildSharkRoster(Scene& scene, GameObject* shark, GameObject* camera, const SharkContent& content, GameCore* core);
// The ability buttons, the charge window, the shop button and the shop window on `canvas`.
void BuildSharkHud(GameObject* canvas, GameObject* controllers, GameCore* core);
