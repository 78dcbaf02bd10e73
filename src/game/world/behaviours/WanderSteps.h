#pragma once
// The wander that fish and swimmers share: points round the spawn place, and one step of swimming
// toward the chosen one. Points are in the space of the prey's parent (its food plane), so the
// world recentring, which moves the planes, carries them along.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Lanes.h"
#include "engine/core/SameBits.h"
#include "engine/scene/Transform.h"

class Random;

namespace WanderSteps {
// What a prey keeps between steps. A prey swims straight at its point, so the way to it holds still
// until it picks the next one: the look toward it is made once, and the distance left shrinks by
// each step. Each frame turns the body a share
// of what is left of the arc toward the look; all those steps lie on one arc, so the turn is worked
// out along it from where it began with no trigonometry per frame. Once the body faces the look (to
// within a twentieth of a degree) it is left as it is.
struct Heading {
    glm::vec3 toward{0, 0, 0};  // the unit direction `look` was made for
    glm::quat look{1, 0, 0, 0};
    bool made = false;
    // The turn under way: from `from` to `to` (the look, or its negation when that is the short way),
    // the sine and cosine of the whole half angle and of the part still to go, and the rotation last
    // set, so a body turned by anything else starts a fresh turn from where it is.
    bool turning = false;
    glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0}, wrote{1, 0, 0, 0};
    float left = 0, sinAll = 0, cosAll = 1, sinLeft = 0, cosLeft = 1;
    float overSinAll = 1;  // 1 / sinAll, for the blend of the two ends
    // The body faced the look when it was last turned, and its rotation was then `wrote`: while it
    // still is, a step has nothing to turn (most steps of a run, once the turn has played out).
    bool settled = false;
    // The straight run toward `runTo`: where the last step left it and how far it still has to go,
    // so the next step needs no square root while nothing else has moved it.
    bool onRun = false;
    glm::vec3 runTo{0, 0, 0}, leftAt{0, 0, 0};
    float runLeft = 0;
};

// 4 to 6 points at height `yPos` round `center`, each offset by up to `range` on x, then on z.
std::vector<glm::vec3> MakePoints(Random& random, glm::vec3 center, float range, float yPos);
glm::vec3 Pick(Random& random, const std::vector<glm::vec3>& points, glm::vec3 fallback);
// Switches to a fresh point when close, turns toward it and swims at most speed × dt onto it. A step
// standing for several frames (dt their summed time) turns as far as those frames would have.
void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt, Heading& heading, int frames = 1);
// The same without a kept heading (each call makes its look afresh).
void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt);
// Turns `rotation` the share `k` (0..1) of the way left to `heading.look`, along the shortest arc
// (as a spherical blend of the two would).
void Turn(glm::quat& rotation, Heading& heading, float k);

namespace detail {
// Sine and cosine of an angle under a quarter of a radian, to the last bit by short series:
//   sin x = x (1 - x²/6 (1 - x²/20 (1 - x²/42)))
//   cos x = 1 - x²/2 (1 - x²/12 (1 - x²/30 (1 - x²/56)))
// Below the last factor of each, both are three steps of "1 - x²/n times the one before", so the
// two are taken side by side in the lanes of one register: the very same operations on each
// number, so the very same bits as one at a time, in about half the instructions (a third of all
// prey steps are mid-turn and take one of these). Where there are no vector registers the compiler
// takes the lanes one by one.
inline __attribute__((always_inline)) void SmallSinCos(float x, float& sinX, float& cosX) {
    const float x2 = x * x;
    const Lanes one = Splat(1.0f);
    const Lanes sq = Splat(x2);
    const Lanes first = {42.0f, 56.0f, 1.0f, 1.0f}, second = {20.0f, 30.0f, 1.0f, 1.0f}, third = {6.0f, 12.0f, 1.0f, 1.0f};
    Lanes v = one - sq / first;
    v = one - sq / second * v;
    v = one - sq / third * v;
    sinX = x * v[0];
    cosX = 1.0f - x2 / 2.0f * v[1];
}

// The same one at a time, for checking the one above.
inline void SmallSinCosOneByOne(float x, float& sinX, float& cosX) {
    const float x2 = x * x;
    sinX = x * (1.0f - x2 / 6.0f * (1.0f - x2 / 20.0f * (1.0f - x2 / 42.0f)));
    cosX = 1.0f - x2 / 2.0f * (1.0f - x2 / 12.0f * (1.0f - x2 / 30.0f * (1.0f - x2 / 56.0f)));
}
}  // namespace detail

// A body turned to within this half angle of its look (about 0.05 degrees) is left as it is.
constexpr float kFacingAngle = 4.9e-4f;

// Each frame turns the share rotateSpeed × its time of what is left; several frames leave the product.
inline float TurnShare(float rotateSpeed, float dt, int frames) {
    if (frames <= 1) return std::clamp(rotateSpeed * dt, 0.0f, 1.0f);
    const float each = std::clamp(rotateSpeed * dt / static_cast<float>(frames), 0.0f, 1.0f);
    float left = 1.0f;
    for (int i = 0; i < frames; i++) left *= 1.0f - each;
    return 1.0f - left;
}

// The rotation a turn under way comes to when it goes on by the share `k` of what is left (Turn's
// work once it knows the turn goes on from the rotation it last wrote and has more than
// kFacingAngle left), keeping it in `heading`. Always inlined: a third of all steps are mid-turn,
// and the call costs a tenth of the turn.
inline __attribute__((always_inline)) glm::quat TurnFurther(Heading& h, float k) {
    // What is left shrinks by the share k. Short series give sine and cosine of a small angle to the
    // last bit; a large one steps from the last frame's by the angle-difference rule.
    const float x = k * h.left;
    h.left -= x;
    if (h.left < 0.25f) {
        detail::SmallSinCos(h.left, h.sinLeft, h.cosLeft);
    } else {
        float sinX, cosX;
        if (x < 0.25f) detail::SmallSinCos(x, sinX, cosX);
        else {
            sinX = std::sin(x);
            cosX = std::cos(x);
        }
        const float sinLeft = h.sinLeft * cosX - h.cosLeft * sinX;
        h.cosLeft = h.cosLeft * cosX + h.sinLeft * sinX;
        h.sinLeft = sinLeft;
    }
    // The point on the arc with `left` still to go: sin(left) of the start, sin(all - left) of the end.
    const float over = h.overSinAll;
    const float fromShare = h.sinLeft * over;
    const float toShare = (h.sinAll * h.cosLeft - h.cosAll * h.sinLeft) * over;
    // Made afresh from the two ends each time, so it stays a unit rotation without renormalising.
    const glm::quat rotation = h.from * fromShare + h.to * toShare;
    h.wrote = rotation;
    h.settled = h.left <= kFacingAngle;
    return rotation;
}

// A step's turn of the body toward its look, `frames` frames of it in `dt` seconds. A settled body
// is not written at all: the position written right after it tells the scene the object moved.
void TurnStep(Transform& t, Heading& heading, float rotateSpeed, float dt, int frames);

// A glide's turn and then its move to `to`, as Glide writes them when the body has turning to do.
// Kept out of line, so the plain step round it stays small.
__attribute__((noinline)) void TurnAndMove(Transform& t, Heading& heading, glm::vec3 to, float rotateSpeed, float dt, int frames);

// The step most steps are: on with a run under way, the point not yet reached. It moves and turns
// the body exactly as Swim would, without the rest of Swim; false (and nothing done) for any other
// step, which is then Swim's. Most of these steps find the body settled and only move it: that
// move is the last thing done, and the turn (a third of the steps) is a call of its own, so the
// plain step keeps nothing across a call.
inline bool Glide(Transform& t, const glm::vec3& currentPoint, float distanceToSwitch, float rotateSpeed, float swimSpeed,
                  float dt, Heading& heading, int frames) {
    if (!heading.onRun || (distanceToSwitch > 0 && heading.runLeft < distanceToSwitch)) return false;
    const glm::vec3 at = t.localPosition();
    if ((BitsDiffer(at, heading.leftAt) | BitsDiffer(currentPoint, heading.runTo)) != 0) return false;
    const float step = std::max(0.0f, swimSpeed * dt);
    if (heading.runLeft <= step) return false;  // it arrives: Swim sets it on the point
    // No turn reads the run, so the run is brought on first; leftAt is the very bits written.
    const glm::vec3 to = at + heading.toward * step;
    heading.runLeft -= step;
    heading.leftAt = to;
    if (!heading.settled || !SameBits(t.localRotation(), heading.wrote)) TurnAndMove(t, heading, to, rotateSpeed, dt, frames);
    else t.SetLocalPosition(to);
    return true;
}
}  // namespace WanderSteps
