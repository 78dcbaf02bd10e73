#pragma once
// The GL ES 3.0 (WebGL2) renderer. Per frame: the gradient sky, the opaque meshes (culled by their
// bounds, instanced per shared mesh and material), the transparent ones back to front, lines and
// particles, then the canvas quads in order. Needs a current GL context; render never opens one.
#include <memory>

#include "engine/render/Renderer.h"

using GlLoader = void* (*)(const char* name);

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // Loads the GL calls through `loader` (the platform's) and builds the shaders. `desktopGl` picks
    // GLSL 3.30 core for a desktop GL 3.3 context instead of GLSL ES 3.00. False, with a log line, if
    // anything is missing; Render then draws nothing.
    bool Init(GlLoader loader, bool desktopGl = false);
    bool ready() const;

    void Render(Scene& scene, const DrawList2D* canvas, int width, int height) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void Finish() override;

private:
    struct State;
    std::unique_ptr<State> s;
};
