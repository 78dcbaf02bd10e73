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
// Most of the sea never listens: a component whose three contact calls have all turned out to be the
// empty ones (Component::MayHearContacts) is told nothing more, and neither is any other component of
// its type, since which calls a type answers is fixed by the type. A pair where neither side has a
// component left that may hear is not looked for at all. When one appears on either side (a
// component added, or a body that makes another object the carrier), the pair is looked for again and
// an overlap that was there all along begins with an enter; a pair whose last possible listener goes
// deaf or is removed simply ends, with no exit, since nobody is left to hear one.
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
// The world follows every object on a collider's chain (Transform::Follow), so the scene tells it which
// of them moved; it looks below those for the colliders they carry and does not read the rest of the
// transforms at all. A collider's form and trigger flag change through its setters, which tell the
// world, and a layer change lists the object like a move, so a resting collider is not read at all.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/scene/Scene.h"

class Collider;
class SphereCollider;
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
    // The broad phase's cell edge in metres: about the size of the common prey. Until it is set, the
    // world picks one from the colliders' sizes at each step (4 m at the least).
    void SetCellSize(float metres);

    size_t ColliderCount() const;
    size_t ContactCount() const { return contacts.size(); }
    // How many colliders the last step looked at again because something about them changed.
    size_t ChangedLastStep() const { return changedLastStep; }

    // Used by the components themselves.
    void Add(Collider* c);
    // A collider's form values or trigger flag changed through its setters: it is looked at next sync.
    void FormChanged(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    // A body that may move at the next step (it turned dynamic, or has a force, a move or a turn to
    // take): only such bodies are stepped.
    void Stir(Rigidbody* body);
    // Whether a component is a Rigidbody or a CharacterMover, learnt once for each type: the look-ups
    // of attachedRigidbody and attachedMover ask it of every component up a collider's chain.
    struct Role {
        bool body, mover;
    };
    Role RoleOf(const Component& c) const {
        const TypeFacts f = Facts(&c);
        return {f.body, f.mover};
    }
    // Changes whenever a collider or a body comes or goes.
    uint64_t StructureVersion() const { return structureVersion; }
    // Changes whenever a body or a mover comes or goes: what attachedRigidbody and attachedMover keep.
    uint64_t BodyVersion() const { return bodyVersion; }
    // Moves a character mover out of solid colliders; true when something pushed it up.
    bool ResolveMover(CharacterMover& mover);
    // CharacterMover::Move: `delta` in hops no longer than half the mover's radius, each resolved
    // against the solids; true when something pushed it up.
    bool WalkMover(CharacterMover& mover, const glm::vec3& delta);

private:
    enum class Kind : uint8_t { Other, Sphere, Capsule, Box, Mover };
    // What a sync reads of every collider comes first, the shape (read when it moved) last.
    struct Slot {
        Collider* collider;  // null where a collider left (a hole until the slots close up)
        GameObject* object;  // the collider's own
        uint32_t id;
        Kind kind;
        Rigidbody* body;
        const Component* owner;  // the body, else the mover, the collider moves with; null when it rests
        const GameObject* carrier;  // the owner's object when that is not the collider's own, else null
        uint32_t layerBit;
        bool trigger;
        bool reports;  // has a body or a mover: may report trigger contacts
        bool dynamic;  // on a body that is not kinematic: pushed out of solids
        bool loud;     // some component on its object or its carrier's may hear a contact
        bool isMover;
        bool placed;   // synced at least once
        Shape shape;
    };
    static constexpr uint32_t kNone = ~0u;
    // One object of a collider's chain (its own, then each parent) as the last sync read it.
    struct Pose {
        const GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        uint32_t follow;  // its entry in `follows`, kNone for one the world cannot follow
        uint32_t slot;    // whose chain it is part of
        uint32_t prev, next;  // the other poses of the same entry
    };
    // An object on the chain of some collider, followed through its transform with the mark
    // index + 1: when it moves, the scene lists it and the next sync looks below it.
    struct Followed {
        GameObject* object = nullptr;  // null once the object is removed, or while the entry is free
        LifeToken life;                // whether the object is still there to take the mark off, when the entry goes
        uint32_t uses = 0;             // the chains, as last read, that hold it
        uint32_t firstPose = kNone;    // the first pose naming it (the others through Pose::next)
        uint32_t walked = 0;           // the sync that last looked below it
    };
    // What a sync knows of every collider without reading it: whether the slot holds one, and why it
    // is looked at in every sync whatever moved.
    struct Watch {
        bool live = false;  // false for a hole
        uint8_t state = 0;  // the reasons it is looked at in every sync (kFresh, kDynamic, ...)
        bool listed = false;  // in `watchList`
        bool told = false;    // its setters told of a new form or trigger flag since the last sync
    };
    // Watch::state: not yet synced; a dynamic body, paired every step; a kind whose values only its
    // own TakeParams knows; a chain with an object outside the scene, which nobody lists; a layer
    // out of 0..31.
    static constexpr uint8_t kFresh = 1, kDynamic = 2, kUnknownForm = 4, kUnlisted = 8, kOddLayer = 16;
    // What the last sync worked out for a slot, kept so an unchanged collider costs a comparison.
    struct Seen {
        uint32_t poseStart = 0, poseCount = 0;  // its chain in `poses`
        float params[Collider::kParams] = {};   // the collider's own values, as TakeParams keeps them
        glm::mat4 parentWorld{1.0f};            // the parent's LocalToWorld, when it has a parent
        Bounds bounds;
        uint8_t sizeClass = 255;  // which cell size its edge asks for (FitCellSize); 255 before it has one
        bool slides = false;      // `slide` holds for its shape: a move of its own origin alone slides it
        bool centred = false;     // a sphere on its object's origin (CenteredSphere made its shape)
        float parentScale = 0;    // EvenScale of its parent's world matrix (1 with no parent), read when it turns
        Collider::Slide slide;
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
    // Per slot, in `flags`: to be paired again at the next step (changed since it was last paired),
    // and hot (loud or dynamic: its pairs matter even with a side that does not listen).
    static constexpr uint8_t kPending = SpatialGrid::kPendingFlag, kHot = SpatialGrid::kHotFlag;
    static constexpr int kUnchanged = -1;
    static constexpr int kNewChain = 1 << 20;

    void Integrate(float step);
    void Sync();
    void GatherRecheck(bool everyCollider, bool quick);
    void RecheckCarried(uint32_t follow);
    void Watched(uint32_t i);
    uint32_t FollowedBy(const GameObject* o) const;
    uint32_t FollowOf(GameObject* o);
    void Release(uint32_t follow);
    void LinkPose(uint32_t p);
    void UnlinkPose(uint32_t p);
    bool Holds(const Slot& s) const;
    void SyncSlot(uint32_t i, int level, bool turned, bool reshaped, bool bodiesChanged, bool everyBody);
    void SyncIfStale();
    // The walk's own sync, where SyncIfStale would sync everything: see PhysicsWorld.cpp.
    void SyncForWalk(const CharacterMover& mover);
    // One collider of a sync the plain way (Sync and SyncForWalk share it).
    void SyncOne(uint32_t i, bool told, bool quiet, bool bodiesChanged, bool everyBody);
    void PruneSolids();
    void Compact();
    void CompactPoses();
    int CheckChain(uint32_t i, bool& turned);
    bool FormAt(const Slot& s, const Collider::Placement& place, Collider::Slide& slide, Shape& shape) const;
    static void Slide(Shape& shape, const Collider::Slide& slide, const glm::vec3& origin);
    static bool CenteredSphere(const SphereCollider& sphere, const glm::mat4& world, Collider::Slide& slide, Shape& shape);
    static bool CenteredSphereBelow(const SphereCollider& sphere, const glm::mat4* parentWorld, const Transform& t,
                                    Collider::Slide& slide, Shape& shape);
    static bool CenteredSphereOf(const SphereCollider& sphere, const glm::vec3 (&axes)[3], const glm::vec3& origin,
                                 Collider::Slide& slide, Shape& shape);
    static float EvenScale(const glm::mat4& m);
    static float TurnedRadius(float radius, float parentScale, const glm::vec3& scale) {
        // A centred sphere takes its radius times the longest of its object's axes in the world. Under a
        // parent of even scale those are the object's own scaled axes times the parent's scale, whatever
        // way the object faces, so no matrix is needed. (The matrices' rounding may leave their radius a
        // bit or two from this one; nothing in the game depends on the difference.) Inline: every turned
        // prey's sync takes it.
        // A scale that is not a number goes the long way (so, harmlessly, does one whose sum overflows).
        if (!std::isfinite(scale.x + scale.y + scale.z)) return -1.0f;
        const glm::vec3 a = glm::abs(scale);
        return radius * (parentScale * std::max(a.x, std::max(a.y, a.z)));
    }
    bool QuickSync(uint32_t i);
    bool QuickMove(uint32_t i, Pose& own);
    void QuickMoves(const uint32_t* listed, size_t count);
    void Reboxed(uint32_t i);
    void Rebox(uint32_t i);
    bool TakeParams(const Slot& s, float* seen) const;
    void PrefetchSlot(uint32_t i) const;
    void ReadChain(uint32_t i);
    bool ChainHolds(const Seen& v, const std::vector<const GameObject*>& objects) const;
    inline __attribute__((always_inline)) void MarkPending(uint32_t i) {
        if (FlagPending(i)) pendingList.push_back(i);
    }
    // MarkPending's flag alone: true when the slot was not pending yet, for the caller to list.
    inline __attribute__((always_inline)) bool FlagPending(uint32_t i) {
        if (flags[i] & kPending) return false;
        flags[i] |= kPending;
        return true;
    }
    void NoteBodyChange(const GameObject* o, uint32_t follow);
    void NoteHearingChange(const GameObject* o);
    bool HearingNoted(const Slot& s) const;
    void Hear(uint32_t i);
    void Listen(Collider::Listeners& listeners, const GameObject* receiver);
    bool MayHear(const Component* c) const;
    void Deafened(const Component* c, const GameObject* receiver);
    void FitCellSize();
    void FindContacts(std::vector<Contact>& current);
    void Deliver(Beat beat, const Contact& contact);
    void Tell(Beat beat, GameObject* receiver, Collider::Listeners& listeners, const Contact& contact, bool receiverIsA);
    bool Valid(const Contact& contact) const;
    bool Blocks(const Slot& s, const CharacterMover& mover, const Rigidbody* ownBody) const;
    bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir,
                  float& reach) const;
    bool Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const;
    // A mover on a walk: only its position changes, so its form slides from where the walk began.
    struct Walker {
        const Transform* transform;
        const GameObject* up;
        glm::mat4 parentWorld{1.0f};
        Collider::Slide slide;
        Shape shape;
    };
    // What a walk of a mover at the root starts from besides its position: its turn, scale and form.
    // While they stay as the last walk found them, the last walk's form slides to the new position
    // (the sums FormAt makes) instead of being made again.
    struct WalkKey {
        glm::quat rotation;
        glm::vec3 scale, center;
        float radius, height;
    };
    // The walker is the walk's own: a kept one only slides to the new position, in place.
    struct WalkStart {
        bool kept = false;
        WalkKey key;
        Walker walker;
    };
    void MakeWalker(const CharacterMover& mover, Walker& w) const;
    const Walker& BeginWalk(const CharacterMover& mover);
    Shape WalkerShape(const CharacterMover& mover, const Walker& w) const;
    Shape WalkerShapeAt(const Walker& w, const glm::vec3& origin) const;
    // `fewSolids`: at most one solid in the world can block the mover, so the solids are looked at
    // straight instead of through the grid (only the order the grid gives differs, and with one
    // that cannot count).
    bool Resolve(CharacterMover& mover, const Walker& w, bool fewSolids = false);
    const Rigidbody* OwnBody(const CharacterMover& mover) const;
    std::vector<Collider*> Overlap(const Shape& query, uint32_t layerMask, bool includeTriggers);

    Scene& scene;
    std::vector<Slot> slots;  // every registered collider, in the order they came; holes where some left
    std::vector<Seen> seen;
    std::vector<Watch> watch;
    std::vector<Followed> follows;
    std::vector<uint32_t> freeFollows;
    std::vector<GameObject*> movedObjects;
    std::vector<uint32_t> movedFollows;  // the entries of those, while a sync gathers
    std::vector<Collider*> formChanged;  // told by their setters since the last sync
    std::vector<uint32_t> recheck;  // the slots a sync looks at, in slot order
    std::vector<uint64_t> recheckBits;  // the same, a bit per slot, while they are gathered
    std::vector<uint32_t> watchList;    // the slots whose Watch::state is not 0 (and some that left or calmed since)
    bool walkedOnly = false;  // this sync looks only below what was listed, so an unlisted parent is as it was
    bool hotChanged = true;   // some slot's kHot flag changed since `hotList` was made
    std::vector<uint32_t> oldChain;
    std::vector<uint32_t> bodyFollows, hearingFollows;  // the entries of bodyObjects and hearingObjects
    uint32_t syncStamp = 0;
    std::vector<Pose> poses;
    size_t livePoses = 0;
    std::vector<uint8_t> flags;  // kPending and kHot per slot
    std::vector<uint32_t> pendingList;
    std::vector<uint32_t> quickPending;  // the slots QuickMoves marks pending, listed after its loop
    std::vector<uint32_t> hotList;
    std::vector<uint32_t> changed;  // the slots whose boxes the sync places in the grid once they are all made
    size_t quickChanged = 0;        // and those QuickSync placed itself
    std::vector<Rigidbody*> bodies;  // the enabled bodies, in the order they were enabled; null where one left
    std::vector<uint32_t> stirring;  // the entries of `bodies` the next step moves (Stir), in no order
    std::vector<uint32_t> stepping;  // those of this step, in the order of `bodies`
    size_t bodyHoles = 0;
    void CompactBodies();
    std::vector<const GameObject*> bodyObjects;  // objects whose bodies or movers came or went since the last sync
    std::vector<const GameObject*> hearingObjects;  // objects whose listeners went or went deaf since the last sync
    bool hearAll = true;  // too many of those, or a type found deaf: every collider lists its listeners again
    std::vector<const std::type_info*> deafTypes;  // component types whose three contact calls are the empty ones
    // What the world needs to know of a component's type, found by casts the first time the type is
    // met and kept by the address of its type record: which kind of collider, if any, whether it is
    // a body or a mover, and whether it was found deaf.
    struct TypeFacts {
        const std::type_info* type = nullptr;
        Kind kind = Kind::Other;
        bool collider = false, body = false, mover = false;
        bool deaf = false;
    };
    static constexpr size_t kTypeSlots = 256;  // a power of two; kept at most three quarters full
    TypeFacts Facts(const Component* c) const;
    TypeFacts Learn(const Component* c, const std::type_info* type) const;
    mutable std::vector<TypeFacts> typeFacts;  // open addressing by the type record's address
    mutable size_t typesKnown = 0;
    std::array<size_t, 7> sizeCounts{};  // colliders per cell size asked for: 4 m, 8 m ... 256 m
    SpatialGrid grid;
    std::vector<Contact> contacts;          // trigger contacts of the last step, sorted by key
    std::vector<Contact> previousContacts;  // those of the step before, while a step delivers
    std::vector<Contact> scratchContacts;
    std::vector<Contact> found;
    std::vector<Push> pushes;
    std::vector<uint32_t> candidates;
    // Every collider that is solid, as the last sync saw it or as it stands (with some triggers that
    // are not yet known to be): the only ones a walk can meet. In no order.
    std::vector<Collider*> solids;
    std::vector<uint32_t> solidSlots;
    size_t solidsKept = 0;  // how many the last pruning kept
    size_t movers = 0;      // character movers in the world
    uint64_t walkedVersion = 0;  // the collider set the walk last took the solids of (SyncForWalk)
    WalkStart lastWalk;
    Walker otherWalker;  // the walker of a walk that does not start from the kept one
    uint64_t structureVersion = 1;
    uint64_t syncedVersion = 0;
    uint64_t bodyVersion = 1;
    uint64_t syncedBodyVersion = 0;
    int syncedFrame = -1;
    float gridCell = 0;
    bool cellSizeChosen = false;
    bool edgesChanged = true;
    uint32_t nextId = 1;
    size_t holes = 0;
    size_t changedLastStep = 0;
};
