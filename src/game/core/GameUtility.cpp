/*
 * Stateless helpers that draw random answers, pick random points the navigation area accepts, and
 * test what lies in a view. The caller passes in the random source and the navigation query, so
 * nothing is kept between calls. Both point pickers write their result on failure too, so the
 * returned bool decides whether it counts.
 */
#include "game/core/GameUtility.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

bool GameUtility::YoN(Random& random) { return random.Range(0, 2) == 1; }

bool GameUtility::YoN100(Random& random, float truePrecent) { return random.Value() < truePrecent; }

bool GameUtility::YoNReal100(Random& random, float truePrecent) {
    const int r = random.Range(0, 100);
    Log::Info("RANDOM V=%d", r);
    return static_cast<float>(r) <= truePrecent;
}

void GameUtility::ResetTransformation(Transform& trans) {
    trans.SetPosition({0, 0, 0});
    // glm::quat takes w first, so this is the identity rotation.
    trans.SetLocalRotation(glm::quat(1, 0, 0, 0));
    trans.SetLocalScale({1, 1, 1});
}

bool GameUtility::isRendererInFrustum(const glm::vec3& mn, const glm::vec3& mx, const glm::mat4& m) {
    // The six planes from the rows of the view-projection matrix; the box is out when it lies wholly
    // behind any one of them.
    glm::vec4 rows[4];
    for (int r = 0; r < 4; r++) rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    const glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                 rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const glm::vec4& p : planes) {
        // Only the corner farthest along the plane's normal is tested: if even that one is behind,
        // the whole box is. With an identity matrix the first plane is x + 1 >= 0, so a box whose
        // max x is -2 gives -1 and is out.
        const glm::vec3 positive(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (p.x * positive.x + p.y * positive.y + p.z * positive.z + p.w < 0) return false;
    }
    return true;
}

bool GameUtility::RandomPoint(Random& random, const NavigationQuery* nav, const glm::vec3& center, float range,
                              glm::vec3& result, int mask) {
    for (int i = 0; i < 30; i++) {
        const glm::vec3 u = random.InsideUnitSphere();
        const glm::vec3 candidate(center.x + u.x * range, center.y, center.z + u.z * range);
        glm::vec3 hit;
        // The snap may move the point by up to 1 unit, so a hit can lie slightly outside range.
        if (nav && nav->NearestPoint(candidate, 1.0f, mask, hit)) {
            result = hit;
            return true;
        }
    }
    result = glm::vec3(0);
    return false;
}

bool GameUtility::RandomPointInsideBox(Random& random, const NavigationQuery* nav, const glm::vec3& center,
                                       const glm::vec3& boxSize, glm::vec3& result) {
    for (int i = 0; i < 30; i++) {
        // boxSize counts from the centre to each side: a boxSize.x of 4 covers 8 units of width.
        const glm::vec3 candidate(center.x + random.Range(-boxSize.x, boxSize.x),
                                  center.y + random.Range(-boxSize.y, boxSize.y),
                                  center.z + random.Range(-boxSize.z, boxSize.z));
        glm::vec3 hit;
        if (nav && nav->NearestPoint(candidate, 1.0f, kAllNavAreas, hit)) {
            result = hit;
            return true;
        }
    }
    result = glm::vec3(0);
    return false;
}

bool GameUtility::isObjectLookAtMe(const glm::vec3& myPos, const Transform& obj, float objectFOV) {
    glm::vec3 from = obj.forward();
    glm::vec3 to = myPos - obj.position();
    if (glm::length(from) < 0.00001f) from = glm::vec3(0);
    if (glm::length(to) < 0.00001f) to = glm::vec3(0);
    const float lengths = glm::length(from) * glm::length(to);
    // With no direction to compare, the angle counts as zero, which passes for a positive
    // objectFOV.
    if (lengths < 1e-15f) return objectFOV > 0;
    // Rounding can push the cosine just past 1, where acos gives NaN and the comparison below
    // would be false.
    const float c = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(c) * 57.29578f;
    return angle < objectFOV;
}
