#pragma once
// The root of a screen of widgets. It lays the 1080x1920 portrait reference screen onto the window:
// by default the scale is the smaller of the width and height ratios, so the whole reference area is
// always on screen (a landscape or very tall window gets extra room at the sides or the ends, which
// stretched widgets take up). MatchWidthOrHeight instead blends the two ratios (0 width, 1 height).
// Children are drawn after their parents (on top), in hierarchy order.
#include <functional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

struct DrawList2D;

// One active widget in draw order, with what its enclosing canvas groups make of it.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    UiRect localRect;       // as RectTransform::Compute gives them
    glm::mat3 toScreen{1.0f};
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    UiRect ScreenRect() const;  // the box around its corners on the screen
};

class Canvas : public Component {
public:
    enum class ScaleMode { FitInside, MatchWidthOrHeight };

    glm::vec2 referenceResolution{1080, 1920};
    ScaleMode scaleMode = ScaleMode::FitInside;
    float match = 0.5f;  // MatchWidthOrHeight only
    int sortOrder = 0;   // canvases with a higher order draw later and are hit first
    // The edges a phone keeps for itself (notch, home indicator), in window pixels: left, top, right,
    // bottom. The platform sets them; widgets with RectTransform::inSafeArea stay inside.
    glm::vec4 safeInsets{0, 0, 0, 0};

    // A canvas stays known to the UI system while switched off, so its widgets can be found (as hidden).
    void OnEnable() override;
    void OnRemoved() override;

    // Window pixels per reference pixel.
    float Scale() const;
    // The window in pixels (the reference resolution until the platform has said otherwise).
    glm::vec2 ScreenSize() const;
    // The window in reference pixels: what a widget stretched over the canvas covers.
    glm::vec2 Size() const;
    // The part of Size() clear of safeInsets, in reference pixels.
    UiRect SafeRect() const;

    // Appends the quads of every visible widget.
    void BuildDrawList(DrawList2D& list) const;
    // Every active widget in draw order.
    void Collect(std::vector<UiNode>& out) const;
    // The node Collect would give this one widget, found along its own branch only; false when the
    // canvas is off, the widget is inactive, has no rect, or is not under this canvas.
    bool NodeOf(GameObject* widget, UiNode& out) const;
    // The last node in draw order (the one on top) that `take` accepts; false when none does.
    bool TopMost(const std::function<bool(const UiNode&)>& take, UiNode& found) const;
};
