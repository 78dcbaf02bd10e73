#pragma once
// The physics world's state, shared by its files: PhysicsWorld.cpp (bodies, the step, queries),
// PhysicsSync.cpp (which colliders changed, and their forms and cells), PhysicsContacts.cpp (pairs,
// pushes, trigger contacts and who hears them) and PhysicsWalk.cpp (the character mover's walk).
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <typeinfo>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/scene/GameObject.h"

struct PhysicsWorld::State {
    static constexpr uint32_t kNone = ~0u;

    // One object of a collider's chain (its own, then each parent) as the last sync read it.
    struct Link {
        GameObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        uint32_t follow;  // its entry in `follows`, kNone for an object of no scene or another one
        uint32_t place;   // where that entry lists this collider
    };
    // A registered collider and what the last sync worked out for it.
    struct Slot {
        Collider* collider = nullptr;  // null where a collider left (a hole until the slots close up)
        GameObject* object = nullptr;  // the collider's own
        uint32_t id = 0;
        bool isMover = false;
        bool placed = false;   // synced at least once
        bool trigger = false;
        bool reports = false;  // has a body or a mover: may report trigger contacts
        bool dynamic = false;  // on a body that is not kinematic: pushed out of solids
        bool loud = false;     // some component on its object or its carrier's may hear a contact
        bool everySync = false;  // looked at in every sync (see UpdateEverySync)
        bool listed = false;     // in `everySyncList`
        bool inSolids = false;   // in `solidSlots`
        Rigidbody* body = nullptr;
        const Component* owner = nullptr;    // the body, else the mover, the collider moves with
        const GameObject* carrier = nullptr;  // the owner's object when that is not the collider's own
        uint32_t layerBit = 0;
        uint8_t sizeClass = SpatialGrid::kNoSize;  // which cell size its box asks for (FitCellSize)
        std::vector<Link> chain;
        Shape shape;
        Bounds bounds;
    };
    // An object on the chain of some collider, followed through its transform with the mark
    // index + 1: when it moves, the scene lists it and the next sync looks at the colliders below it.
    struct Followed {
        GameObject* object = nullptr;  // null once the object is removed, or while the entry is free
        LifeToken life;                // whether the object is still there to take the mark off
        std::vector<uint32_t> slots;   // the colliders whose chains, as last read, hold it, in no order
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
    // Per slot while a sync gathers, in `marks`: to be looked at, told by its setters, to look its
    // body up again, to list its listeners again.
    static constexpr uint8_t kLook = 1, kTold = 2, kBodies = 4, kHear = 8;
    // An object where a body or mover, or a listener, came or went since the last sync, with the
    // entry that follows it (kNone for none). Only compared with the slots' objects, never read: it
    // may be gone by then.
    struct Note {
        const GameObject* object;
        uint32_t follow;
    };

    State(PhysicsWorld& world, Scene& scene) : world(world), scene(scene) {}

    // PhysicsWorld.cpp
    void Integrate(float step);
    void CompactBodies();
    void NoteBodyChange(const GameObject* o, uint32_t follow);
    bool Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const;
    std::vector<Collider*> Overlap(const Shape& query, uint32_t layerMask, bool includeTriggers);

    // PhysicsSync.cpp
    void Sync();
    void SyncIfStale();
    void SyncForWalk();
    void Gather();
    void MarkFollowed(uint32_t follow, uint8_t mark);
    void MarkNotes(bool onlyMarked);
    void MarkTold();
    void ListMarked();
    void SyncSlot(uint32_t i, uint8_t mark);
    bool ReadChain(uint32_t i, bool& relinked);
    void Relink(uint32_t i);
    uint32_t FollowedBy(const GameObject* o) const;
    Link Follow(GameObject* o, uint32_t slot);
    void Unfollow(const Link& link);
    void UpdateEverySync(uint32_t i);
    void Rebox(uint32_t i, const Shape& shape);
    void FitCellSize();
    void Compact();
    void MarkPending(uint32_t i) {
        if (flags[i] & kPending) return;
        flags[i] |= kPending;
        pendingList.push_back(i);
    }

    // PhysicsContacts.cpp
    void NoteHearingChange(const GameObject* o);
    void Hear(uint32_t i);
    void Listen(Collider::Listeners& listeners, const GameObject* receiver);
    void Deafened(const GameObject* receiver);
    void FindContacts(std::vector<Contact>& current);
    void ApplyPushes();
    void DeliverContacts();
    void Deliver(Beat beat, const Contact& contact);
    void Tell(Beat beat, GameObject* receiver, Collider::Listeners& listeners, const Contact& contact, bool receiverIsA);
    bool Valid(const Contact& contact) const;

    // PhysicsWalk.cpp
    bool Blocks(const Slot& s, const CharacterMover& mover, const Rigidbody* ownBody) const;
    bool Resolve(CharacterMover& mover);
    bool SolidsAlong(const CharacterMover& mover, const Bounds& from, const glm::vec3& walk, std::vector<uint32_t>& near);

    PhysicsWorld& world;
    Scene& scene;

    // Colliders, in the order they came.
    std::vector<Slot> slots;
    std::vector<uint8_t> flags;  // kPending and kHot per slot
    size_t holes = 0;
    uint32_t nextId = 1;
    size_t movers = 0;

    // Change tracking.
    std::vector<Followed> follows;
    std::vector<uint32_t> freeFollows;
    std::vector<GameObject*> movedObjects;  // what the scene listed since the last sync
    std::vector<Collider*> formChanged;     // told by their setters since the last sync
    std::vector<uint8_t> marks;             // per slot while a sync gathers: kLook, kTold, kBodies, kHear
    std::vector<uint32_t> recheck;          // the slots a sync looks at, in slot order
    std::vector<uint32_t> everySyncList;    // the slots with `everySync` (and some that calmed since)
    std::vector<uint32_t> solidSlots;       // the solids as last synced (and some that left or turned trigger since)
    uint64_t walkedVersion = 0;             // the collider set a walk last synced the solids of
    std::vector<Note> bodyNotes;     // objects whose bodies or movers came or went since the last sync
    std::vector<Note> hearingNotes;  // objects whose listeners came, went or left their contact calls since then
    uint64_t bodyVersion = 1;        // counts the bodies and movers that came or went (Collider::LookUpBodies)
    uint64_t structureVersion = 1, syncedVersion = 0;
    bool synced = false;
    size_t changedLastStep = 0;
    std::vector<uint32_t> changed;  // the slots whose forms this sync made again

    // The broad phase.
    SpatialGrid grid;
    std::array<size_t, 7> sizeCounts{};  // colliders per cell size asked for: 4 m, 8 m ... 256 m
    bool cellSizeChosen = false;
    bool edgesChanged = true;
    float gridCell = 0;

    // Pairs and contacts.
    std::vector<uint32_t> pendingList;
    std::vector<uint32_t> hotList;
    bool hotChanged = true;  // some slot's kHot flag changed since `hotList` was made
    std::vector<Contact> contacts;          // trigger contacts of the last step, sorted by key
    std::vector<Contact> previousContacts;  // those of the step before, while a step delivers
    std::vector<Contact> found;
    std::vector<Push> pushes;

    std::vector<uint32_t> walkSolids;  // the solids near a mover's walk, while it walks

    // Bodies, in the order they were enabled; null where one left.
    std::vector<Rigidbody*> bodies;
    size_t bodyHoles = 0;
};
