#pragma once
// The screens of the time bonuses: the double-money button and countdown, the return window, and the
// prestige button and window, with their components wired to them.
class GameCore;
class Scene;
struct GameContent;

// Call once while building the game scene, after the HUD (its canvas and the reward dispatcher).
void BuildTimeBonuses(Scene& scene, GameCore* core, const GameContent& content);
