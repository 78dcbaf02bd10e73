#pragma once
// Lets the player bot play the whole game: it answers the first-launch windows and joins each
// game scene once. Called after every frame by the runner and the windowed game with --autoplay.
class Engine;

void DriveAutoplay(Engine& engine);
