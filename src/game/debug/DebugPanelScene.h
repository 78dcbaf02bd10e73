#pragma once
// Builds the debug panel on a canvas of its own over everything else, hidden until opened.
class Scene;
struct GameContent;

void BuildDebugPanel(Scene& scene, const GameContent& content);
