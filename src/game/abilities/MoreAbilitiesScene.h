#pragma once
// Builds the suction, laser eye, fire breath and grow abilities on the player shark: their controllers
// (on the roster's object, so they wake before the roster's first selection stores their charges), the
// suction magnet, the two beams, the flame, and their effects. Also gives the sharknado its food magnet.
#include "game/abilities/SharkContent.h"

class GameCore;
class GameObject;
class Scene;
class SnakeAbilityController;
class SnakeProperties;

// The controller of `ability` on `host`, or null for an ability built elsewhere (the rush).
SnakeAbilityController* BuildMoreAbility(Scene& scene, GameObject* host, GameObject* shark, const AbilityContent& ability,
                                         const AbilityEffectsContent& effects, GameCore* core, SnakeProperties* properties);
// The magnet that spins with the shark in a sharknado: the player shark shows it as its magnet effect.
void BuildSharknadoMagnet(Scene& scene, GameObject* shark, const AbilityEffectsContent& effects, GameCore* core);
