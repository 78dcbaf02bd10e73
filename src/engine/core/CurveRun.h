#pragma once
// The state of one path tween (Tween::MoveCurve), kept from lap to lap: the sampled curve with the
// length along it to every sample, and where along it the last questions were answered.
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/SameBits.h"
#include "engine/core/Tween.h"

class GameObject;
class Transform;

// The sampled curve, made again only when the points it was made from change (a loop
// moves only when the world recentres).
struct CurveTrack {
    std::vector<glm::vec3> madeFrom;
    std::vector<glm::vec3> line;
    std::vector<float> upTo;  // length from the start to each sample
    bool made = false;
    bool madeFromNumbers = false;  // no point is NaN (equal bits then mean equal points)
    // Where the last two questions were answered: a tween moves on a little each frame.
    size_t hereHint = 1, aheadHint = 1;

    // Asked every frame, and the points are nearly always the very same bits as last time: only a
    // difference goes on to Remake.
    void Follow(const std::vector<glm::vec3>& points, int samplesPerSegment, bool closed) {
        if (made && madeFromNumbers && SameBits(points, madeFrom)) return;
        Remake(points, samplesPerSegment, closed);
    }
    // Makes the curve again unless the points equal those it was made from number by number.
    void Remake(const std::vector<glm::vec3>& points, int samplesPerSegment, bool closed);
    // The point at fraction u (0..1) of the line's length.
    glm::vec3 At(float u, size_t& hint) const;
};

// The way from the world into the space of a moving object's parent, kept while the chain of
// parents above it stands still: a loop and the group it hangs from move only when the
// world recentres, yet the object on it is placed within them every frame. The chain is remembered by
// the exact bits of each parent's local values, which are all a world place is made from, so a
// kept answer is the very one Transform::SetPosition and SetRotation would work out afresh.
struct ParentSpace {
    static constexpr int kDeepest = 4;  // deeper chains are worked out by the transform each time
    struct Link {
        const Transform* at = nullptr;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    Link chain[kDeepest];
    int depth = 0;  // 0: nothing kept
    glm::mat4 toLocal{1.0f};             // the parent's WorldToLocal()
    glm::quat unturn{1, 0, 0, 0};        // the inverse of the parent's world rotation

    // Makes sure what is kept belongs to the parents of `t` as they are now; false when the chain
    // is too deep to keep (or `t` has no parent), and the transform must be asked instead.
    bool Ready(const Transform& t);
    // The same placing as t.SetPosition(world) and t.SetRotation(world), once Ready(t).
    void Place(Transform& t, const glm::vec3& world) const;
    void Turn(Transform& t, const glm::quat& world) const;
};

struct CurveRun {
    GameObject* object = nullptr;
    const std::vector<glm::vec3>* points = nullptr;
    Tween::PathOptions options;
    CurveTrack track;
    ParentSpace space;

    // Puts the object where eased progress `t` of the path is (and turns it along the path).
    void Step(float t);
};
