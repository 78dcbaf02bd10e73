#pragma once
// The eye the scene is drawn from. Looks along its transform's forward (+z), +x on the right.
// The renderer draws from the main camera: the first active one tagged "MainCamera", else the first.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Scene;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.45f, 0.72f, 0.92f, 1.0f};
    // The size of the picture in pixels; the renderer sets it each frame before drawing.
    int pixelWidth = 540;
    int pixelHeight = 960;

    float aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // x, y in 0..1 across the picture (y up, 0 at the bottom), z the distance along forward in world
    // units (negative behind the camera).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Window pixels with y down (as the finger reports them), z the distance along forward.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // From the camera through the viewport point (0..1, y up).
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    // From the camera through the window pixel (y down, as the finger reports it).
    Ray ScreenPointToRay(glm::vec2 screen) const;

    static Camera* Main(const Scene& scene);
};
