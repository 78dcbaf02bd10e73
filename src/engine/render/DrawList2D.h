#pragma once
// What the canvas hands the renderer each frame: textured, tinted quads in window pixels
// (origin top left, y down), drawn in order over the 3D view. The widgets fill it; the renderer
// only draws it, so widgets know nothing of GL and the renderer nothing of widgets.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

// A CPU-side picture the renderer uploads on first use and again whenever `version` changes.
struct Texture2D {
    int width = 0;
    int height = 0;
    int channels = 4;               // 1 (alpha, e.g. the font atlas) or 4 (RGBA)
    std::vector<uint8_t> pixels;    // rows top to bottom
    uint64_t version = 1;
};

struct Quad2D {
    glm::vec2 corners[4];           // top-left, top-right, bottom-right, bottom-left, in pixels
    glm::vec2 uv[4];                // texture coordinates of the corners (0..1)
    glm::vec4 color{1, 1, 1, 1};    // tint, straight alpha
    const Texture2D* texture = nullptr;  // null: a solid shape
    // Rounded corners: radius in pixels of the quad's own (unrotated) size `size`; 0 for square.
    float cornerRadius = 0;
    glm::vec2 size{0, 0};
    // Radial fill: the share of a full turn that is drawn, clockwise from 12 o'clock; 1 draws all.
    float radialFill = 1;
};

struct DrawList2D {
    std::vector<Quad2D> quads;
    void Clear() { quads.clear(); }
};
