#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/GameObject.h"

glm::mat4 Transform::LocalMatrix() const {
    // Built column by column: the general translate-rotate-scale product costs several times more
    // and runs for every collider every physics step.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    glm::mat4 m;
    m[0] = glm::vec4(r[0] * localScale.x, 0.0f);
    m[1] = glm::vec4(r[1] * localScale.y, 0.0f);
    m[2] = glm::vec4(r[2] * localScale.z, 0.0f);
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorld() const {
    if (!parentObject) return LocalMatrix();
    return parentObject->transform.LocalToWorld() * LocalMatrix();
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::position() const {
    if (!parentObject) return localPosition;
    return glm::vec3(parentObject->transform.LocalToWorld() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parentObject) {
        localPosition = world;
        return;
    }
    localPosition = glm::vec3(parentObject->transform.WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::quat Transform::rotation() const {
    if (!parentObject) return localRotation;
    return parentObject->transform.rotation() * localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    if (!parentObject) {
        localRotation = glm::normalize(world);
        return;
    }
    localRotation = glm::normalize(glm::inverse(parentObject->transform.rotation()) * world);
}

glm::vec3 Transform::lossyScale() const {
    if (!parentObject) return localScale;
    return parentObject->transform.lossyScale() * localScale;
}

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; with R = Ry Rx Rz, element (row 1, col 2) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; i++)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = Euler(degrees); }
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::Rotate(const glm::vec3& degrees) { localRotation = glm::normalize(localRotation * Euler(degrees)); }

glm::quat Transform::LookRotation(const glm::vec3& forwardDir, const glm::vec3& upDir) {
    // Runs for every wandering prey and flyer each frame: straight from the basis to the quaternion,
    // with squared lengths and one square root per normalisation.
    const float len2 = glm::dot(forwardDir, forwardDir);
    if (len2 < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forwardDir * (1.0f / std::sqrt(len2));
    glm::vec3 r = glm::cross(upDir, f);
    float r2 = glm::dot(r, r);
    if (r2 < 1e-12f) {
        r = glm::cross(glm::vec3(0, 0, 1), f);
        r2 = glm::dot(r, r);
        if (r2 < 1e-12f) {
            r = glm::vec3(1, 0, 0);
            r2 = 1.0f;
        }
    }
    r *= 1.0f / std::sqrt(r2);
    const glm::vec3 u = glm::cross(f, r);
    // The columns r, u, f of an orthonormal matrix; the largest of w, x, y, z is found first so the
    // division stays well away from zero, and it comes out positive (as glm's quat_cast gives it).
    const float trace = r.x + u.y + f.z;
    const float fx = r.x - u.y - f.z, fy = u.y - r.x - f.z, fz = f.z - r.x - u.y;
    if (trace >= fx && trace >= fy && trace >= fz) {
        const float w = 0.5f * std::sqrt(trace + 1.0f), k = 0.25f / w;
        return glm::quat(w, (u.z - f.y) * k, (f.x - r.z) * k, (r.y - u.x) * k);
    }
    if (fx >= fy && fx >= fz) {
        const float x = 0.5f * std::sqrt(fx + 1.0f), k = 0.25f / x;
        return glm::quat((u.z - f.y) * k, x, (r.y + u.x) * k, (f.x + r.z) * k);
    }
    if (fy >= fz) {
        const float y = 0.5f * std::sqrt(fy + 1.0f), k = 0.25f / y;
        return glm::quat((f.x - r.z) * k, (r.y + u.x) * k, y, (u.z + f.y) * k);
    }
    const float z = 0.5f * std::sqrt(fz + 1.0f), k = 0.25f / z;
    return glm::quat((r.y - u.x) * k, (f.x + r.z) * k, (u.z + f.y) * k, z);
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    SetRotation(LookRotation(worldTarget - position(), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    // Refuse to make an object its own ancestor.
    for (GameObject* p = newParent; p; p = p->transform.parentObject)
        if (p == gameObject) return;
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (parentObject) {
        auto& siblings = parentObject->transform.childObjects;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), gameObject), siblings.end());
    }
    parentObject = newParent;
    if (newParent) newParent->transform.childObjects.push_back(gameObject);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = newParent ? newParent->transform.lossyScale() : glm::vec3(1);
        for (int i = 0; i < 3; i++) localScale[i] = ps[i] != 0 ? ws[i] / ps[i] : ws[i];
    }
}
