#pragma once
// A ribbon through points (a trail, an aiming line), drawn as a strip that always faces the camera.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/Component.h"

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    bool useWorldSpace = true;  // otherwise the points move with the object
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};

    void SetPositions(const std::vector<glm::vec3>& p) { points = p; }
    // The points where they are drawn.
    std::vector<glm::vec3> WorldPoints() const;
};
