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
// has a Rigidbody or a CharacterMover (on its object or a parent). So a field of static prey
// triggers never reports to itself, but the shark's body finds every one of them. Colliders moved
// by the same body or mover never report each other.
// Every enabled component of the collider's object hears the contact (and of the body's or mover's
// object, when that sits on a parent), each told the other collider.
// A collider that is removed, disabled or on an inactive object is dropped from its contacts at
// once and hears nothing more, not even an exit; exits only go to colliders that are still there
// and stopped overlapping. Everything is checked again before each call, since a call may disable
// or remove things. (An object destroyed this frame still takes part until the frame's end removes it.)
// Queries see the colliders as they were at the last physics step (or SyncTransforms, or a change of
// which colliders exist): call SyncTransforms after moving things for an exact answer; a ray
// that starts inside a sphere, capsule or box does not hit it.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"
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

    void PhysicsStep(float step) override;
    void OnComponentRemoved(Component* c) override;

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
    // The broad phase's cell edge in metres: about the size of the common prey. Until it is set, the
    // world picks one from the colliders' sizes at each step (4 m at the least).
    void SetCellSize(float metres);

    size_t ColliderCount() const;
    size_t ContactCount() const { return contacts.size(); }

    // Used by the components themselves.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    uint64_t StructureVersion() const { return structureVersion; }
    // Moves a character mover out of solid colliders; true when something pushed it up.
    bool ResolveMover(CharacterMover& mover);

private:
    struct Slot {
        Collider* collider;
        uint32_t id;
        Shape shape;
        Rigidbody* body;
        const Component* owner;  // the body, else the mover, the collider moves with; null when it rests
        uint32_t layerBit;
        bool trigger;
        bool reports;  // has a body or a mover: may report trigger contacts
    };
    struct Contact {
        uint64_t key;
        Handle<Collider> a, b;
        uint32_t idA, idB;
    };
    enum class Beat { Enter, Stay, Exit };

    void Integrate(float step);
    void Sync();
    void SyncIfStale();
    void FitCellSize();
    void FindContacts(std::vector<Contact>& current);
    void Deliver(Beat beat, const Contact& contact);
    void TellObject(Beat beat, GameObject* receiver, const Contact& contact, bool receiverIsA);
    bool Valid(const Contact& contact) const;
    bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir,
                  float& reach) const;
    bool Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const;
    std::vector<Collider*> Overlap(const Shape& query, uint32_t layerMask, bool includeTriggers);

    Scene& scene;
    std::vector<Collider*> colliders;  // registered; null where removed since the last sync
    std::vector<Rigidbody*> bodies;
    std::vector<Slot> slots;           // the colliders as of the last sync
    std::vector<Bounds> slotBounds;
    std::vector<uint8_t> slotReports;
    std::vector<float> edgeScratch;
    SpatialGrid grid;
    std::vector<Contact> contacts;     // trigger contacts of the last step, sorted by key
    std::vector<Contact> scratchContacts;
    uint64_t structureVersion = 1;
    uint64_t syncedVersion = 0;
    int syncedFrame = -1;
    bool cellSizeChosen = false;
    uint32_t nextId = 1;
    size_t holes = 0;
};
