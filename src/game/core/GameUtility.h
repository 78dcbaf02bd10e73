#pragma once
// Small shared helpers: random yes/no draws, picking points on the swimmable area, view tests.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

class Random;
class Transform;

// The swimmable area's nearest-point query (the ocean's navigation area).
class NavigationQuery {
public:
    virtual ~NavigationQuery() = default;
    // The nearest walkable point within maxDistance of `point` in the areas of `areaMask`.
    virtual bool NearestPoint(const glm::vec3& point, float maxDistance, int areaMask, glm::vec3& result) const = 0;
};

constexpr int kAllNavAreas = -1;

class GameUtility {
public:
    static bool YoN(Random& random);
    // `truePrecent` is a fraction: 0.3 is true 30 % of the time.
    static bool YoN100(Random& random, float truePrecent);
    // `truePrecent` is a percentage of 0..99 draws: 100 always, 0 one time in a hundred.
    static bool YoNReal100(Random& random, float truePrecent);

    static void ResetTransformation(Transform& trans);
    // True when the box (world min/max) touches the view volume of `viewProjection`.
    static bool isRendererInFrustum(const glm::vec3& boundsMin, const glm::vec3& boundsMax, const glm::mat4& viewProjection);

    template <typename T>
    static void CopyListToList(const std::vector<T>& fromL, std::vector<T>& toL) {
        toL.insert(toL.end(), fromL.begin(), fromL.end());
    }

    // Up to 30 tries of a point in the ball of `range` around `center` (height kept) snapped to the
    // swimmable area; false and the zero vector when none is found or there is no area at all.
    static bool RandomPoint(Random& random, const NavigationQuery* nav, const glm::vec3& center, float range,
                            glm::vec3& result, int mask = kAllNavAreas);
    static bool RandomPointInsideBox(Random& random, const NavigationQuery* nav, const glm::vec3& center,
                                     const glm::vec3& boxSize, glm::vec3& result);

    // True when the angle between the object's forward and the way to `myPos` is below objectFOV degrees.
    static bool isObjectLookAtMe(const glm::vec3& myPos, const Transform& obj, float objectFOV);
};
