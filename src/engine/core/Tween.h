#pragma once
// Tweens of game objects: move, move along a path, rotate, scale, shake, and a plain value.
// Each runs on the object's scene and stops when the object goes or when Kill(object) is called.
// Widget tweens (fade, colour, resize) are in engine/ui/UiTween.h.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/TweenRunner.h"

class GameObject;
class Component;

namespace Tween {
TweenId Move(GameObject* object, glm::vec3 worldTarget, float duration, Ease ease = kDefaultEase);
TweenId MoveLocal(GameObject* object, glm::vec3 localTarget, float duration, Ease ease = kDefaultEase);
// Through each point in turn (world positions), at an even speed along the path.
TweenId MovePath(GameObject* object, std::vector<glm::vec3> path, float duration, Ease ease = kDefaultEase);
// How a curved path tween runs: a Catmull-Rom curve through the points, drawn as `samplesPerSegment`
// straight pieces per pair of points and travelled at an even speed.
struct PathOptions {
    int samplesPerSegment = 10;
    bool closed = false;      // the curve runs on from the last point back to the first
    bool orient = false;      // turn the object to face along the path
    float lookAhead = 0.001f; // how far ahead (as a fraction of the path) it looks when oriented
    bool loop = false;        // start again from the beginning each time it ends, until killed
    Ease ease = Ease::Linear;
    // When set, the object is moved only on frames when *gate is true, and the tween closes it again:
    // its owner opens it on the frames it wants a step (time runs on either way). Must live as long
    // as `owner`.
    bool* gate = nullptr;
};
// The sampled curve through `points`: open curves start on the first point and end on the last;
// closed ones end back on the first. Fewer than two points give the points themselves.
std::vector<glm::vec3> CurvePath(const std::vector<glm::vec3>& points, int samplesPerSegment, bool closed);
// Along the curve through `*points` (world positions), read afresh each frame so the path can move
// with its owner (the curve is sampled again only when they change); `points` must live as long as `owner` (the tween ends once the owner goes). A loop
// ends with Kill(object); Kill(object, true) would only jump it to the start of another lap.
TweenId MoveCurve(GameObject* object, const std::vector<glm::vec3>* points, float duration, PathOptions options,
                  const Object* owner);
// To local Euler angles in degrees, by the shortest way.
TweenId Rotate(GameObject* object, glm::vec3 localEulerTarget, float duration, Ease ease = kDefaultEase);
TweenId Scale(GameObject* object, glm::vec3 localScaleTarget, float duration, Ease ease = kDefaultEase);
// Jitters the local position by up to `strength`, fading out, and returns it to where it was.
TweenId Shake(GameObject* object, float duration, float strength, int vibrato = 10);
// Any value owned by a component: `apply` gets from + (to - from) * eased progress.
TweenId Value(Component* owner, float from, float to, float duration, std::function<void(float)> apply,
              Ease ease = kDefaultEase);
// Stops every tween of the object; with `complete` they jump to their end first.
void Kill(GameObject* object, bool complete = false);
bool IsTweening(GameObject* object);
}  // namespace Tween
