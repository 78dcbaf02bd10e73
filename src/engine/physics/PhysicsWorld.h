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
// Most of the sea rests most of the time, so a step does only the work of what changed: a collider
// whose transforms (its object's and its parents'), form, trigger flag and body are as the world last
// saw them keeps its shape, its cells and the contacts it had with others that did not change either.
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"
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
    // The broad phase's cell edge in metres: about the size of the common prey. Until it is set, the
    // world picks one from the colliders' sizes at each step (4 m at the least).
    void SetCellSize(float metres);

    size_t ColliderCount() const;
    size_t ContactCount() const { return contacts.size(); }
    // How many colliders the last step looked at again because something about them changed.
    size_t ChangedLastStep() const { return changedLastStep; }

    // Used by the components themselves.
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    // Changes whenever a collider or a body comes or goes.
    uint64_t StructureVersion() const { return structureVersion; }
    // Changes whenever a body or a mover comes or goes: what attachedRigidbody and attachedMover keep.
    uint64_t BodyVersion() const { return bodyVersion; }
    // Moves a character mover out of solid colliders; true when something pushed it up.
    bool ResolveMover(CharacterMover& mover);
    // CharacterMover::Move: `steps` hops of `hop`, each resolved against the solids, from where the
    // mover's form is `start`; true when something pushed it up.
    bool WalkMover(CharacterMover& mover, const Shape& start, const glm::vec3& hop, int steps);

private:
    struct Slot {
        Collider* collider;  // null where a collider left (a hole until the slots close up)
        uint32_t id;
        Shape shape;
        Rigidbody* body;
        const Component* owner;  // the body, else the mover, the collider moves with; null when it rests
        uint32_t layerBit;
        bool trigger;
        bool reports;  // has a body or a mover: may report trigger contacts
        bool dynamic;  // on a body that is not kinematic: pushed out of solids
        bool isMover;
        bool placed;   // synced at least once
    };
    // One object of a collider's chain (its own, then each parent) as the last sync read it.
    struct Pose {
        const GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    // What the last sync worked out for a slot, kept so an unchanged collider costs a comparison.
    struct Seen {
        uint32_t poseStart = 0, poseCount = 0;  // its chain in `poses`
        glm::mat4 parentWorld{1.0f};            // the parent's LocalToWorld, when it has a parent
        Bounds bounds;
        float params[Collider::kParams] = {};   // the collider's own values, as TakeParams keeps them
        uint8_t sizeClass = 255;  // which cell size its edge asks for (FitCellSize); 255 before it has one
    };
    struct Contact {
        uint64_t key;
        Collider* a;  // null once that collider has left the world
        Collider* b;
        uint32_t idA, idB;
    };
    struct Push {
        uint32_t a, b;
        glm::vec3 normal;
        float depth;
        uint64_t order[3];  // the order the pushes are applied in, whatever order they were found in
    };
    enum class Beat { Enter, Stay, Exit };
    static constexpr int kUnchanged = -1;
    static constexpr int kNewChain = 1 << 20;

    void Integrate(float step);
    void Sync();
    void SyncIfStale();
    void Compact();
    void CompactPoses();
    int CheckChain(uint32_t i);
    void ReadChain(uint32_t i);
    bool ChainHolds(const Seen& v, const std::vector<const GameObject*>& objects) const;
    void MarkPending(uint32_t i);
    void NoteBodyChange(const GameObject* o);
    void FitCellSize();
    void FindContacts(std::vector<Contact>& current);
    void Deliver(Beat beat, const Contact& contact);
    void Tell(Beat beat, GameObject* receiver, Collider::Listeners& listeners, const Contact& contact, bool receiverIsA);
    bool Valid(const Contact& contact) const;
    bool Blocks(const Slot& s, const CharacterMover& mover, const Rigidbody* ownBody) const;
    bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir,
                  float& reach) const;
    bool Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const;
    std::vector<Collider*> Overlap(const Shape& query, uint32_t layerMask, bool includeTriggers);

    Scene& scene;
    std::vector<Slot> slots;  // every registered collider, in the order they came; holes where some left
    std::vector<Seen> seen;
    std::vector<Pose> poses;
    size_t livePoses = 0;
    std::vector<uint8_t> pending;  // to be paired again at the next step: changed since it was last paired
    std::vector<uint32_t> pendingList;
    std::vector<uint32_t> changed;
    std::vector<Rigidbody*> bodies;
    std::vector<const GameObject*> bodyObjects;  // objects whose bodies or movers came or went since the last sync
    std::array<size_t, 7> sizeCounts{};  // colliders per cell size asked for: 4 m, 8 m ... 256 m
    SpatialGrid grid;
    std::vector<Contact> contacts;          // trigger contacts of the last step, sorted by key
    std::vector<Contact> previousContacts;  // those of the step before, while a step delivers
    std::vector<Contact> scratchContacts;
    std::vector<Contact> found;
    std::vector<Push> pushes;
    std::vector<uint32_t> candidates;
    uint64_t structureVersion = 1;
    uint64_t syncedVersion = 0;
    uint64_t bodyVersion = 1;
    uint64_t syncedBodyVersion = 0;
    uint64_t listenersEpoch = 1;
    int syncedFrame = -1;
    float gridCell = 0;
    bool cellSizeChosen = false;
    bool edgesChanged = true;
    uint32_t nextId = 1;
    size_t holes = 0;
    size_t changedLastStep = 0;
};
