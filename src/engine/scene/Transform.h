#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy of game objects.
// The world is left-handed as players see it: x to the right, y up, z forward (the direction of travel).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/SameBits.h"

class GameObject;

class Transform {
    // The local values come first, so they share a cache line with the parent link.
    glm::vec3 ownPosition{0, 0, 0};
    glm::quat ownRotation{1, 0, 0, 0};
    glm::vec3 ownScale{1, 1, 1};
    uint32_t followMark = 0;
    uint32_t listedAt = kNotListed;

public:
    static constexpr uint32_t kNotListed = 0xFFFFFFFFu;

    const glm::vec3& localPosition() const { return ownPosition; }
    const glm::quat& localRotation() const { return ownRotation; }
    const glm::vec3& localScale() const { return ownScale; }
    void SetLocalPosition(const glm::vec3& p) {
        ownPosition = p;
        Changed();
    }
    void SetLocalRotation(const glm::quat& q) {
        ownRotation = q;
        Changed();
    }
    void SetLocalScale(const glm::vec3& s) {
        ownScale = s;
        Changed();
    }

    // A system that needs to know which objects moved (the physics world) follows them by giving
    // them a mark of its own (0: nobody follows). The first change of a followed object's local
    // values or parent after the scene's list was last taken puts it on that list
    // (Scene::TakeMoved); a change of a parent's values does not list the children, so the
    // follower looks below the listed objects itself.
    uint32_t followed() const { return followMark; }
    void Follow(uint32_t mark);

    GameObject* gameObject = nullptr;

    GameObject* parent() const { return parentObject; }
    const std::vector<GameObject*>& children() const { return childObjects; }
    // With worldPositionStays the object keeps its place in the world; otherwise its local values stay.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    glm::mat4 LocalMatrix() const;
    // The first three columns of LocalMatrix: the turned and scaled axes.
    glm::mat3 LocalAxes() const {
        // Group roots and most parents are only ever moved: their rotation needs no matrix.
        // glm's matrix of the rotation (1, 0, 0, 0) with plain +0 zeros is exactly the identity; a -0
        // in it could leave a -0 in the matrix, so those go the long way.
        glm::mat3 r = SameBits(ownRotation, glm::quat(1, 0, 0, 0)) ? glm::mat3(1.0f) : glm::mat3_cast(ownRotation);
        r[0] *= ownScale.x;
        r[1] *= ownScale.y;
        r[2] *= ownScale.z;
        return r;
    }
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    // Most objects stand at the top of the hierarchy, where the world place and turn are the local
    // ones: that answer is given here, without a call.
    glm::vec3 position() const { return parentObject ? PlacedPosition() : ownPosition; }
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const { return parentObject ? PlacedRotation() : ownRotation; }
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    // Euler angles in degrees, applied z, then x, then y (yaw last).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns about the object's own axes by the given degrees.
    void Rotate(const glm::vec3& degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);
    // The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
    friend class GameObject;
    friend class Scene;
    void Changed() {
        if (movedList && listedAt == kNotListed) List();
    }
    void List();
    glm::vec3 PlacedPosition() const;  // position() of an object under a parent
    glm::quat PlacedRotation() const;  // rotation() of an object under a parent
    GameObject* parentObject = nullptr;
    static constexpr size_t kFirstChildren = 4;
    std::vector<GameObject*> childObjects;
    // The scene's list of moved objects while someone follows this object (Follow); null otherwise,
    // and for a transform of no object in no scene.
    std::vector<GameObject*>* movedList = nullptr;
};
