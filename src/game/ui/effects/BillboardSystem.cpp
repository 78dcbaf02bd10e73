/*
 * Re-aims the object each frame along the line to a camera looked up once at wake.
 */
#include "game/ui/effects/BillboardSystem.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void BillboardSystem::Wake() {
    if (!cam) cam = Camera::Main(scene());
}

void BillboardSystem::Update() {
    if (!cam) return;
    const glm::vec3 toCamera = cam->transform().position() - transform().position();
    const glm::vec3 dir = bInverse ? -toCamera : toCamera;
    const float len2 = glm::dot(dir, dir);
    // A near-zero or non-finite direction gives no usable heading; the negated test also catches
    // NaN.
    if (!(len2 > 1e-10f) || !std::isfinite(len2)) return;
    transform().SetRotation(Transform::LookRotation(dir, {0, 1, 0}));
}
