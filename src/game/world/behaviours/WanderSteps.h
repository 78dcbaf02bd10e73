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
// 4 to 6 points at height `yPos` round `center`, each offset by up to `range` on x, then on z.
std::vector<glm::vec3> MakePoints(Random& random, glm::vec3 center, float range, float yPos);
glm::vec3 Pick(Random& random, const std::vector<glm::vec3>& points, glm::vec3 fallback);

// Each frame turns the body the share rotateSpeed × its time of the way left to its look; a step
// standing for several frames turns the share those frames together leave behind.
float TurnShare(float rotateSpeed, float dt, int frames);

// The look toward the point swum for, kept between steps: a prey swims straight at its point, so
// the way holds still until it picks the next one, and the look is made once a leg.
struct Look {
    glm::vec3 toward{0, 0, 0};  // the unit way `rotation` faces
    glm::quat rotation{1, 0, 0, 0};
};

// Switches to a fresh point when within distanceToSwitch, turns toward it and swims at most
// swimSpeed × dt onto it. A step standing for `frames` frames (dt their summed time) turns as far as
// those frames would have.
void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint, Look& look,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt, int frames = 1);
// The same with the look made afresh.
void Swim(Random& random, Transform& t, const std::vector<glm::vec3>& points, glm::vec3& currentPoint,
          float distanceToSwitch, float rotateSpeed, float swimSpeed, float dt, int frames = 1);
}  // namespace WanderSteps
