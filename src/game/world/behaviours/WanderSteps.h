#pragma once
// The wander that fish and swimmers share: points round the spawn place, and one step of swimming
// toward the chosen one. Points are in the space of the prey's parent (its food plane), so the
// world recentring, which moves the planes, carries them along.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Random;
class Transform;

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
}  // namespace WanderSteps
