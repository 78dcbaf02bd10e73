#pragma once
// The scene's physics: get it with scene.System<PhysicsWorld>(). Each physics step it
//   1. moves the bodies (dynamic ones by their forces, kinematic ones to their MovePosition),
//   2. finds overlapping colliders through a uniform grid,
//   3. pushes dynamic bodies out of solid colliders,
//   4. tells both objects about trigger contacts: OnTriggerEnter the first step two colliders
//      overlap, OnTriggerStay each later step, OnTriggerExit the step they part.
// Components' own PhysicsStep runs just before, so a force added there moves the body this step.
// Solid against solid only pushes; it reports nothing.
// Which pairs report: at least one of the two colliders is a trigger, AND at least one of the two
// has a Rigidbody or a CharacterMover (on its object or a parent). So a field of static triggers
// never reports to itself, but a moving body finds every one of them. Colliders moved by the same
// body or mover never report each other.
// Every enabled component of the collider's object hears the contact (and of the body's or mover's
// object, when that sits on a parent), each told the other collider.
// Only components that joined a contact call (Component::MayHearContacts) are told; one that
// leaves them during a call is told nothing more. A pair where neither side has a component left that may hear is not looked for at all; when
// a listener appears on either side, an overlap that was there all along begins with an enter, and
// a pair whose last listener goes simply ends, with no exit, since nobody is left to hear one.
// A collider that is removed, disabled or on an inactive object is dropped from its contacts at
// once and hears nothing more, not even an exit; exits only go to colliders that are still there
// and stopped overlapping. Everything is checked again before each call, since a call may disable
// or remove things. (An object destroyed this frame still takes part until the frame's end removes it.)
// Queries see the colliders as they were at the last physics step (or SyncTransforms, or a change of
// which colliders exist): call SyncTransforms after moving things for an exact answer; a ray
// that starts inside a sphere, capsule or box does not hit it.
// A step only looks again at the colliders that changed: those below an object that moved (the
// scene lists followed objects as they move), those whose setters changed their form or trigger flag,
// and dynamic bodies. A resting collider costs nothing.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"

class Collider;
class Rigidbody;
class CharacterMover;

constexpr uint32_t AllLayers = 0xFFFFFFFFu;
inline uint32_t LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
    float distance = 0;
};

class PhysicsWorld : public SceneSystem {
public:
    glm::vec3 gravity{0, -9.81f, 0};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void PhysicsStep(float step) override;
    void OnComponentRemoved(Component* c) override;
    void OnComponentAdded(Component* c) override;
    void OnObjectRemoved(GameObject* o) override;

    bool RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = AllLayers, bool includeTriggers = true);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> RayCastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = AllLayers, bool includeTriggers = true);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = AllLayers,
                                         bool includeTriggers = true);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                      uint32_t layerMask = AllLayers, bool includeTriggers = true);

    // Takes the colliders' current transforms now, for a query right after moving things in Update.
    void SyncTransforms();
    // The broad phase's cell edge in metres: about the size of the common collider. Until it is set,
    // the world picks one from the colliders' sizes at each step (4 m at the least).
    void SetCellSize(float metres);

    size_t ColliderCount() const;
    size_t ContactCount() const;
    // How many colliders the last step made the form of again because something about them changed.
    size_t ChangedLastStep() const;

    // Used by the physics components themselves.
    void Add(Collider* c);
    void Remove(Collider* c);
    // A collider's form values or trigger flag changed through its setters: it is looked at next sync.
    void FormChanged(Collider* c);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    // Changes whenever a body or a mover comes or goes: what attachedRigidbody and attachedMover keep.
    uint64_t BodyVersion() const;
    // Moves a character mover out of solid colliders; true when something pushed it up.
    bool ResolveMover(CharacterMover& mover);
    // CharacterMover::Move: `delta` in hops no longer than half the mover's radius, each resolved
    // against the solids; true when something pushed it up.
    bool WalkMover(CharacterMover& mover, const glm::vec3& delta);

private:
    struct State;  // PhysicsState.h
    std::unique_ptr<State> state;
};
