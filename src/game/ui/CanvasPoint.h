#pragma once
// Popup coordinates: reference pixels with (0, 0) at the centre of the popup's parent and y up, so a
// rise of +75 moves a popup up the screen. Rects are laid out top-left first with y down, so a widget
// anchored (and pivoted) at its parent's centre has anchoredPosition = (x, -y). Every popup and flyer
// goes through these, and nothing else converts.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"

class Canvas;
class RectTransform;
class Scene;
struct Time;

namespace CanvasPoint {
inline glm::vec2 ToAnchored(glm::vec2 p) { return {p.x, -p.y}; }
inline glm::vec2 FromAnchored(glm::vec2 a) { return {a.x, -a.y}; }
// Anchors the widget at its parent's centre and places it at `p`.
void Place(RectTransform* rect, glm::vec2 p);
// Where a centre-anchored widget stands (null: the centre).
glm::vec2 Of(const RectTransform* rect);
// A world point as the main camera sees it: viewport x, y times the canvas size, less half of it.
// With no camera (or no canvas) the point falls on the centre.
glm::vec2 FromWorld(const Scene& scene, const Canvas* canvas, glm::vec3 world);
// The centre of any widget of `canvas` (the counters that bursts fly to), null widget: the centre.
glm::vec2 OfWidget(const Canvas* canvas, const RectTransform* widget);
// The popups' straight glide from where the widget stands to `to` over `duration` seconds of game
// time, one step a frame from the frame it starts; it ends on the frame the time is up (not yet
// snapped to `to`). Await it inside the popup's own routine.
Routine Glide(RectTransform* rect, glm::vec2 to, float duration, const Time& time);
}  // namespace CanvasPoint
