#pragma once
// The headless runner's renderer: draws nothing, counts frames and what would have been drawn.
#include "engine/render/Renderer.h"

class NullRenderer : public Renderer {
public:
    void Render(Scene& scene, const DrawList2D* canvas, int width, int height) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
};
