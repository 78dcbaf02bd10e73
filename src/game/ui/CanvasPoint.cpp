/*
 * Converts world points and widget positions into popup coordinates and moves widgets there. Place
 * and Of undo each other for a centre-anchored widget, so Glide can read its start once with Of
 * and then write a fresh position each frame with Place.
 */
#include "game/ui/CanvasPoint.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/routine/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace CanvasPoint {

void Place(RectTransform* rect, glm::vec2 p) {
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = ToAnchored(p);
}

glm::vec2 Of(const RectTransform* rect) { return rect ? FromAnchored(rect->anchoredPosition) : glm::vec2(0, 0); }

glm::vec2 FromWorld(const Scene& scene, const Canvas* canvas, glm::vec3 world) {
    const Camera* camera = Camera::Main(scene);
    if (!camera || !canvas) return {0, 0};
    const glm::vec3 viewport = camera->WorldToViewportPoint(world);
    const glm::vec2 size = canvas->Size();
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

// ScreenRect is in screen pixels with y down, so the offset is divided by the canvas scale and y
// is flipped. At scale 2, a widget 300 right of and 100 below the middle gives (150, -50).
glm::vec2 OfWidget(const Canvas* canvas, const RectTransform* widget) {
    if (!canvas || !widget) return {0, 0};
    const float scale = canvas->Scale();
    if (!(scale > 0)) return {0, 0};
    const glm::vec2 screenCentre = canvas->ScreenSize() * 0.5f;
    const glm::vec2 at = (widget->ScreenRect().center() - screenCentre) / scale;
    return {at.x, -at.y};
}

Routine Glide(RectTransform* rect, glm::vec2 to, float duration, const Time& time) {
    const glm::vec2 start = Of(rect);
    float elapsed = 0;
    while (elapsed < duration) {
        // The first step may run inside a physics step (a bite): it still counts the frame's time.
        elapsed += time.FrameDeltaTime();
        // The clamp keeps a long last frame from overshooting: 0.32 s of 0.3 s counts as 1. A zero
        // duration skips the loop, so nothing divides by it.
        Place(rect, start + (to - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
}

}  // namespace CanvasPoint
