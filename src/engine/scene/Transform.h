#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy of game objects.
// The world is left-handed as players see it: x to the right, y up, z forward (the direction of travel).
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

class GameObject;

class Transform {
public:
    glm::vec3 localPosition{0, 0, 0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1, 1, 1};

    GameObject* gameObject = nullptr;

    GameObject* parent() const { return parentObject; }
    const std::vector<GameObject*>& children() const { return childObjects; }
    // With worldPositionStays the object keeps its place in the world; otherwise its local values stay.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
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
    GameObject* parentObject = nullptr;
    std::vector<GameObject*> childObjects;
};
