/*
 * Turns world points into picture positions and picture points back into rays, from the pose of
 * the camera's transform and the picture size in pixels. The view and projection matrices feed
 * WorldToViewportPoint, which WorldToScreenPoint rescales to pixels; ScreenPointToRay goes the
 * other way through ViewportPointToRay. Nothing is cached, so a moved camera or a changed picture
 * size counts from the next call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

float Camera::aspect() const {
    // A picture with no height yet counts as square, which avoids dividing by zero.
    return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's place without its scale: a scaled camera must not squash the picture.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
    // Keeps the planes in order and apart: equal ones would make the projection divide by zero.
    const float farPlane = farClipPlane > nearPlane + 1e-3f ? farClipPlane : nearPlane + 1e-3f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // Clip w is the depth along forward, zero for a point level with the camera, so it is kept off
    // zero before dividing.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth), (1.0f - v.y) * float(pixelHeight), v.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The ray at depth 1 in camera space. With 60 degrees and 540 by 960, viewport (1, 0.5) gives
    // about (0.325, 0, 1).
    const glm::vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& t = transform();
    Ray ray;
    ray.direction = glm::normalize(t.rotation() * local);
    ray.origin = t.position() + ray.direction * (nearClipPlane / glm::length(local));
    return ray;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const float w = pixelWidth > 0 ? float(pixelWidth) : 1.0f;
    const float h = pixelHeight > 0 ? float(pixelHeight) : 1.0f;
    return ViewportPointToRay({screen.x / w, 1.0f - screen.y / h});
}

Camera* Camera::Main(const Scene& scene) {
    // Asked for every point put on the screen: the cameras are looked at in place, with no list made.
    Camera *tagged = nullptr, *first = nullptr;
    scene.ForEachComponent<Camera>([&](Camera* c) {
        // The walk goes on after a tagged camera is found, so later ones are skipped here. With no
        // active camera the result is null.
        if (tagged || !c->isActiveAndEnabled()) return;
        if (c->gameObject->CompareTag("MainCamera")) tagged = c;
        else if (!first) first = c;
    });
    return tagged ? tagged : first;
}
