#pragma once
// The place and size of a widget inside its parent, in reference pixels (the 1080x1920 portrait screen).
// Like the pointer, everything is top-left origin with y growing downward: anchor (0,0) is the parent's
// top-left corner, (1,1) its bottom-right; pivot (0,0) is the widget's own top-left corner.
// The object's transform adds localScale (x, y) around the pivot and its z rotation (degrees,
// positive turns counter-clockwise on screen); the canvas at the root maps reference pixels to the window.
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class Canvas;

struct UiRect {
    glm::vec2 min{0, 0};
    glm::vec2 size{0, 0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};  // the pivot's offset from its place between the anchors
    glm::vec2 sizeDelta{100, 100};     // size beyond the anchors' span (the whole size when the anchors meet)
    bool inSafeArea = false;           // on a canvas's own child: placed in the canvas's SafeRect, not the window

    // The rect in its own layout space (reference pixels, before this object's scale and rotation).
    UiRect LocalRect() const;
    // Maps LocalRect coordinates to window pixels (parents, canvas scale, own scale and rotation).
    glm::mat3 ScreenMatrix() const;
    // Both at once, which is what drawing needs.
    void Compute(UiRect& rect, glm::mat3& toScreen) const;
    // The same from the parent's already computed rect and matrix (the canvas walk goes top-down).
    void ComputeIn(const UiRect& parentRect, const glm::mat3& parentToScreen, UiRect& rect, glm::mat3& toScreen) const;

    // Corners in window pixels: top-left, top-right, bottom-right, bottom-left.
    void ScreenCorners(glm::vec2 out[4]) const;
    // The window-pixel bounds of the corners.
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // A window point in LocalRect coordinates (a degenerate scale gives the rect's centre).
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    // Window pixels per reference pixel along the widget's own x and y.
    glm::vec2 ScreenScale() const;

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, leaving `inset` reference pixels on every side.
    void Stretch(float inset = 0);

    // The canvas this widget is drawn by (the nearest one up the hierarchy), or null.
    Canvas* RootCanvas() const;
};
