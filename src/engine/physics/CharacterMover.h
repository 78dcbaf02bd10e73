#pragma once
// A capsule standing up along y that walks by Move(delta) and slides along solid colliders instead
// of passing into them (anything steered rather than pushed by forces). It is a
// collider itself, so triggers see it and it counts as a body for trigger contacts.
#include "engine/physics/Collider.h"

class CharacterMover final : public Collider {
public:
    const glm::vec3& center() const { return formCenter; }
    float radius() const { return formRadius; }
    float height() const { return formHeight; }
    void SetCenter(const glm::vec3& value) { Reform(formCenter, value); }
    void SetRadius(float value) { Reform(formRadius, value); }
    void SetHeight(float value) { Reform(formHeight, value); }
    bool isGrounded = false;  // something pushed it up during the last Move

    // Moves by `delta` in world space in small substeps, sliding along whatever solid it meets
    // (solids as the world last saw them: this frame's physics step or SyncTransforms).
    void Move(const glm::vec3& delta);

protected:
    Shape ShapeAt(const Placement& place) const override;

private:
    glm::vec3 formCenter{0, 0, 0};
    float formRadius = 0.5f;
    float formHeight = 2.0f;
};
