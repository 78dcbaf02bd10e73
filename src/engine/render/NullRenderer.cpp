/*
 * Keeps the frame statistics without drawing, and answers a request for pixels with a warning, an
 * empty buffer, a zero size and false.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

void NullRenderer::Render(Scene&, const DrawList2D* canvas, int, int) {
    stats.frames++;
    stats.drawCalls = 0;
    stats.quads = canvas ? int(canvas->quads.size()) : 0;
}

bool NullRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Log::Warning("NullRenderer: no picture to read (the game runs without a renderer)");
    rgba.clear();
    width = height = 0;
    return false;
}
