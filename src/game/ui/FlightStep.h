#pragma once
// The flight the four reward flyers share: speed grows by `flySpeed` each second, straight at the counter.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"
#include "game/ui/CanvasPoint.h"

// One frame of flight; true once the flyer is within 1 unit of `point` (it has arrived).
inline bool StepFlight(RectTransform* rect, glm::vec2 point, float flySpeed, float& f, float dt) {
    f += flySpeed * dt;
    glm::vec2 at = CanvasPoint::Of(rect);
    const glm::vec2 gap = point - at;
    const float distance = glm::length(gap);
    const float step = f * dt;
    at = distance <= step ? point : at + gap / distance * step;
    CanvasPoint::Place(rect, at);
    return glm::length(point - at) < 1.0f;
}
