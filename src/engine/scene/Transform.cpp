#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
// A transform matrix by its top three rows: the bottom row of every matrix here is 0 0 0 1, and that
// row never reaches the top three of a product, so leaving it out changes no number. The sums below
// are taken in the very order glm's 4x4 products take them, so a world place comes out the same to
// the last bit as the matrix chain gives it, at a quarter of the work and without building matrices.
struct Affine {
    glm::vec3 c0, c1, c2, c3;  // columns: the turned and scaled axes, then the position

    glm::mat4 Matrix() const {
        glm::mat4 m;
        m[0] = glm::vec4(c0, 0.0f);
        m[1] = glm::vec4(c1, 0.0f);
        m[2] = glm::vec4(c2, 0.0f);
        m[3] = glm::vec4(c3, 1.0f);
        return m;
    }
    // This matrix times a column with the given fourth entry, as glm sums a matrix-matrix product.
    glm::vec3 Column(const glm::vec3& v, float w) const { return ((c0 * v.x + c1 * v.y) + c2 * v.z) + c3 * w; }
    // This matrix times a point (fourth entry 1), as glm sums a matrix-vector product.
    glm::vec3 Point(const glm::vec3& p) const { return (c0 * p.x + c1 * p.y) + (c2 * p.z + c3); }
};

inline Affine LocalAffine(const Transform& t) {
    const glm::mat3 r = t.LocalAxes();
    return {r[0], r[1], r[2], t.localPosition()};
}

// parent * local, column by column (the position column's fourth entry is 1: times 1 is exact).
inline Affine Times(const Affine& parent, const Affine& local) {
    return {parent.Column(local.c0, 0.0f), parent.Column(local.c1, 0.0f), parent.Column(local.c2, 0.0f),
            ((parent.c0 * local.c3.x + parent.c1 * local.c3.y) + parent.c2 * local.c3.z) + parent.c3};
}

Affine DeepWorldAffine(const Transform& t);

// The chain from the top ancestor down to `t`, by a loop for the usual shallow hierarchies.
inline Affine WorldAffine(const Transform& t) {
    constexpr int kShallow = 8;
    const Transform* chain[kShallow];
    int depth = 0;
    for (const Transform* at = &t; at; at = at->parent() ? &at->parent()->transform : nullptr) {
        if (depth == kShallow) return DeepWorldAffine(t);
        chain[depth++] = at;
    }
    Affine world = LocalAffine(*chain[depth - 1]);
    for (int i = depth - 2; i >= 0; i--) world = Times(world, LocalAffine(*chain[i]));
    return world;
}

Affine DeepWorldAffine(const Transform& t) {
    if (!t.parent()) return LocalAffine(t);
    return Times(DeepWorldAffine(t.parent()->transform), LocalAffine(t));
}

// The rotation of `t` in the world: the parent's rotation times the local one, from the top down.
glm::quat WorldRotation(const Transform& t) {
    if (!t.parent()) return t.localRotation();
    return WorldRotation(t.parent()->transform) * t.localRotation();
}
}  // namespace

glm::mat4 Transform::LocalMatrix() const { return LocalAffine(*this).Matrix(); }

glm::mat4 Transform::LocalToWorld() const {
    if (!parentObject) return LocalMatrix();
    const Transform& above = parentObject->transform;
    if (!above.parentObject) return Times(LocalAffine(above), LocalAffine(*this)).Matrix();
    return WorldAffine(*this).Matrix();
}

namespace {
// The inverse of a world matrix, remembered for the last few matrices asked about by their exact
// bits: the parents of moving objects (a loop's centre, a world root) mostly stand still from
// frame to frame, and the full inverse is the dearest step of placing a child in the world. The
// answer is the very one glm::inverse gives, as it is a function of those bits alone.
glm::mat4 InverseOf(const glm::mat4& m) {
    constexpr int kKept = 4;
    struct Kept {
        glm::mat4 of[kKept];
        glm::mat4 inverse[kKept];
        int used = 0, next = 0;
    };
    thread_local Kept kept;
    for (int i = 0; i < kept.used; i++)
        if (SameBits(kept.of[i], m)) return kept.inverse[i];
    const int slot = kept.next;
    kept.next = (kept.next + 1) % kKept;
    kept.used = std::max(kept.used, slot + 1);
    kept.of[slot] = m;
    kept.inverse[slot] = glm::inverse(m);
    return kept.inverse[slot];
}
}  // namespace

glm::mat4 Transform::WorldToLocal() const { return InverseOf(LocalToWorld()); }

glm::vec3 Transform::PlacedPosition() const {
    const Transform& above = parentObject->transform;
    // Most objects that have a parent sit right under a top-level one (things under their group).
    if (!above.parentObject) return LocalAffine(above).Point(ownPosition);
    return WorldAffine(above).Point(ownPosition);
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parentObject) {
        ownPosition = world;
        Changed();
        return;
    }
    ownPosition = glm::vec3(parentObject->transform.WorldToLocal() * glm::vec4(world, 1.0f));
    Changed();
}

glm::quat Transform::PlacedRotation() const { return WorldRotation(parentObject->transform) * ownRotation; }

void Transform::SetRotation(const glm::quat& world) {
    if (!parentObject) {
        ownRotation = glm::normalize(world);
        Changed();
        return;
    }
    ownRotation = glm::normalize(glm::inverse(WorldRotation(parentObject->transform)) * world);
    Changed();
}

glm::vec3 Transform::lossyScale() const {
    if (!parentObject) return ownScale;
    return parentObject->transform.lossyScale() * ownScale;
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

glm::vec3 Transform::localEulerAngles() const { return ToEuler(ownRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    ownRotation = Euler(degrees);
    Changed();
}
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::Rotate(const glm::vec3& degrees) {
    ownRotation = glm::normalize(ownRotation * Euler(degrees));
    Changed();
}

glm::quat Transform::LookRotation(const glm::vec3& forwardDir, const glm::vec3& upDir) {
    // Runs for every object turned toward its heading each frame: straight from the basis to the quaternion,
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
    return (parentObject ? WorldAffine(*this) : LocalAffine(*this)).Point(local);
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
    // The place in the world is worked out only when it is to be kept: most objects are made
    // straight under their parent with their local values as they are.
    glm::vec3 wp(0), ws(1);
    glm::quat wr(1, 0, 0, 0);
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parentObject) {
        auto& siblings = parentObject->transform.childObjects;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), gameObject), siblings.end());
    }
    parentObject = newParent;
    Changed();
    if (newParent) {
        // Room for a few at once instead of growing one, two, four.
        auto& children = newParent->transform.childObjects;
        if (children.capacity() == 0) children.reserve(kFirstChildren);
        children.push_back(gameObject);
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const glm::vec3 ps = newParent ? newParent->transform.lossyScale() : glm::vec3(1);
        for (int i = 0; i < 3; i++) ownScale[i] = ps[i] != 0 ? ws[i] / ps[i] : ws[i];
        Changed();
    }
}

void Transform::List() {
    listedAt = uint32_t(movedList->size());
    movedList->push_back(gameObject);
}

void Transform::Follow(uint32_t mark) {
    followMark = mark;
    movedList = mark != 0 && gameObject && gameObject->scene ? gameObject->scene->MovedList() : nullptr;
}
