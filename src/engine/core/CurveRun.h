#pragma once
// The state of one path tween (Tween::MoveCurve), kept from lap to lap: the sampled curve with the
// length along it to every sample, and where along it the last questions were answered.
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Tween.h"

class GameObject;

// The sampled curve, made again only when the points it was made from change (a flyer's loop
// moves only when the world recentres).
struct CurveTrack {
    std::vector<glm::vec3> madeFrom;
    std::vector<glm::vec3> line;
    std::vector<float> upTo;  // length from the start to each sample
    bool made = false;
    // Where the last two questions were answered: a tween moves on a little each frame.
    size_t hereHint = 1, aheadHint = 1;

    void Follow(const std::vector<glm::vec3>& points, int samplesPerSegment, bool closed);
    // The point at fraction u (0..1) of the line's length.
    glm::vec3 At(float u, size_t& hint) const;
};

struct CurveRun {
    GameObject* object = nullptr;
    const std::vector<glm::vec3>* points = nullptr;
    Tween::PathOptions options;
    CurveTrack track;

    // Puts the object where eased progress `t` of the path is (and turns it along the path).
    void Step(float t);
};
