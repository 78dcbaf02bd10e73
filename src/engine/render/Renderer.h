#pragma once
// Draws a frame: the scene as its main camera sees it, then the canvas quads on top.
// The desktop uses GlRenderer; the headless runner uses NullRenderer, which only counts.
#include <cstdint>
#include <vector>

#include "engine/render/DrawList2D.h"

class Scene;

struct RenderStats {
    int frames = 0;
    int drawCalls = 0;      // of the last frame
    int meshesDrawn = 0;    // renderers that passed culling in the last frame
    int meshesCulled = 0;
    int quads = 0;          // canvas quads of the last frame
};

class Renderer {
public:
    RenderStats stats;
    virtual ~Renderer() = default;
    // `width` × `height` is the drawable size in pixels; the canvas quads are in those pixels.
    virtual void Render(Scene& scene, const DrawList2D* canvas, int width, int height) = 0;
    // The picture of the last Render (call it before the window swaps): RGBA rows as GL gives them,
    // bottom row first (WritePng flips them).
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // Waits until the GPU is done (benchmarks use it so the time is real).
    virtual void Finish() {}
};
