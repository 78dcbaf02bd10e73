#pragma once
// The game scene's screen: coin and gem counters, level badge and bar, the level-up button and window,
// the three upgrade buttons, the popup layer with its pooled templates and the reward-burst icons.
// It also adds the popup manager, the reward-burst manager, the upgrade effects and the reward-offer
// dispatcher, and wires them and the level manager and attributes to their widgets.
class GameCore;
class Scene;

// Call once while building the game scene, after the core, the level manager and the three
// attributes exist (and before the scene wakes).
void BuildHud(Scene& scene, GameCore* core);
