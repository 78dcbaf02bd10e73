#pragma once
// Builds the first-run tutorial into the game scene: its own screen layer with a pointing hand and
// a line of help for each step, the counters, and the two hints beside the level-up button and the
// size upgrade. Call it after the HUD, the chests and the boss fights are built.
class GameCore;
class Scene;
class TutorialManager;

TutorialManager* BuildTutorial(Scene& scene, GameCore* core);
