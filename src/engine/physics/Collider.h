#pragma once
// The base of every collider: a form on a game object that the physics world tests for contacts
// and that queries can hit. It takes the object's world position, rotation and scale each step,
// and the object's layer (0..31) and tag. A trigger only reports contacts; a solid one also keeps
// dynamic bodies out of it.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <string>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

class Rigidbody;
class CharacterMover;
class PhysicsWorld;
class GameObject;

class Collider : public Component {
    friend class PhysicsWorld;

    // The components a contact may be told on one object (those that joined a contact call), kept
    // until that object's components change.
    struct Listeners {
        const GameObject* object = nullptr;
        size_t componentCount = 0;
        std::vector<Component*> list;
    };

    // The world's own bookkeeping.
    PhysicsWorld* world = nullptr;
    uint32_t worldId = 0;  // fresh on every enable, so a re-enabled collider starts its contacts anew
    size_t worldIndex = 0;
    // The body and mover lookups, kept until a body or a mover comes or goes (PhysicsWorld::BodyVersion).
    mutable Rigidbody* cachedBody = nullptr;
    mutable CharacterMover* cachedMover = nullptr;
    mutable uint64_t cachedVersion = ~uint64_t(0);
    mutable Listeners ownListeners, carrierListeners;
    mutable bool warned = false;
    mutable bool warnedLayer = false;

    bool triggerFlag = false;

public:
    bool isTrigger() const { return triggerFlag; }
    void SetTrigger(bool value) { Reform(triggerFlag, value); }

    ~Collider() override;

    // These enter the collider into the world and take it out; a subclass must call them.
    void OnEnable() override;
    void OnDisable() override;
    // A collider never listens to contacts itself (the world skips it when telling its object).
    void OnTriggerEnter(Collider&) final {}
    void OnTriggerStay(Collider&) final {}
    void OnTriggerExit(Collider&) final {}

    // The enabled Rigidbody on this object or the nearest parent that has one, or null.
    Rigidbody* attachedRigidbody() const;
    // The enabled CharacterMover on this object or the nearest parent that has one (itself for a mover).
    CharacterMover* attachedMover() const;
    // The world-space box around the collider as its transform is now.
    Bounds bounds() const;
    // The object's layer, 0..31 (a layer out of range counts as 0, with a warning).
    int layer() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // The collider's form in world space as its transform is now.
    Shape WorldShape() const { return ShapeAt(WorldPlacement()); }

protected:
    // The object's world placement split into position, unit axes and the scale along each axis.
    struct Placement {
        glm::vec3 origin;
        glm::mat3 axes;
        glm::vec3 scale;
        glm::vec3 Offset(const glm::vec3& local) const { return axes * (local * scale); }
        glm::vec3 Point(const glm::vec3& local) const { return origin + Offset(local); }
    };
    static Placement PlacementOf(const glm::mat4& localToWorld);
    Placement WorldPlacement() const;
    // The form this collider takes with its object placed so.
    virtual Shape ShapeAt(const Placement& place) const = 0;
    // The world this collider is entered into, or null while it is out of one.
    PhysicsWorld* InWorld() const { return worldId != 0 ? world : nullptr; }
    // Every setter of a form value (and of the trigger flag) goes through this: it stores the value
    // and tells the world, which makes the form again at its next sync. A resting collider is not
    // read otherwise, so a kind of collider must change its form's values only through it.
    template <typename T>
    void Reform(T& field, const T& value) {
        field = value;
        if (world) TellWorld();
    }
    // One warning per collider for a bad designer value, so a bad prefab does not flood the log.
    void WarnOnce(const char* what) const;

private:
    void TellWorld();
    void LookUpBodies() const;
};
