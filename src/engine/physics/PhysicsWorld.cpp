#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/core/SameBits.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

using namespace physics_detail;

namespace {
uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
// The cell a collider of this edge would ask for on its own (see FitCellSize).
constexpr uint8_t kNoSize = SpatialGrid::kNoSize;
using SizeClass = SpatialGrid::SizeClass;
// How many slots ahead Sync asks for the memory it is about to read.
constexpr uint32_t kAhead = 8;
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}
// The bits of a float, by memcpy (the browser build's library has no std::bit_cast).
inline uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
// A matrix column in lanes, and the first three lanes back as a vector.
inline Lanes ColumnLanes(const glm::vec4& v) { return Lanes{v.x, v.y, v.z, v.w}; }
inline glm::vec3 Vec3Of(const Lanes& l) { return glm::vec3(l[0], l[1], l[2]); }
// The box around a sphere, as Shape::Aabb makes it (its two ends are the same point).
inline Bounds SphereBounds(const Shape& s) {
    Bounds b;
    LaneBounds::AroundSphere(LanesOf(s.p0), s.radius).StoreTo(b);
    return b;
}
// More bodies than this coming or going between two syncs and every collider looks its body up again.
constexpr size_t kBodyObjectsTracked = 8;
// More objects than this losing listeners between two syncs and every collider lists its own again.
constexpr size_t kHearingObjectsTracked = 16;
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& s) : scene(s), typeFacts(kTypeSlots) {}

PhysicsWorld::TypeFacts PhysicsWorld::Facts(const Component* c) const {
    const std::type_info* type = &typeid(*c);
    const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(type));
    size_t at = size_t(((address >> 3) * 0x9E3779B97F4A7C15ull) >> 56) & (kTypeSlots - 1);
    for (;; at = (at + 1) & (kTypeSlots - 1)) {
        TypeFacts& f = typeFacts[at];
        if (f.type == type) return f;
        if (!f.type) break;
    }
    if (typesKnown * 4 >= kTypeSlots * 3) return Learn(c, type);  // full: asked afresh each time
    typesKnown++;
    return typeFacts[at] = Learn(c, type);
}

PhysicsWorld::TypeFacts PhysicsWorld::Learn(const Component* c, const std::type_info* type) const {
    TypeFacts f;
    f.type = type;
    f.collider = dynamic_cast<const Collider*>(c) != nullptr;
    f.body = dynamic_cast<const Rigidbody*>(c) != nullptr;
    f.mover = dynamic_cast<const CharacterMover*>(c) != nullptr;
    f.kind = f.mover                                   ? Kind::Mover
             : dynamic_cast<const SphereCollider*>(c)  ? Kind::Sphere
             : dynamic_cast<const CapsuleCollider*>(c) ? Kind::Capsule
             : dynamic_cast<const BoxCollider*>(c)     ? Kind::Box
                                                       : Kind::Other;
    // Types are compared by name: the same type may have more than one record.
    for (const std::type_info* t : deafTypes) f.deaf = f.deaf || *t == *type;
    return f;
}

void PhysicsWorld::Add(Collider* c) {
    if (c->world == this && c->worldId != 0) return;
    c->world = this;
    c->worldId = nextId++;
    if (nextId == 0) nextId = 1;
    c->worldIndex = slots.size();
    Slot s{};
    s.collider = c;
    s.object = c->gameObject;
    s.id = c->worldId;
    const TypeFacts facts = Facts(c);
    s.isMover = facts.mover;
    s.kind = facts.kind;
    slots.push_back(s);
    seen.emplace_back();
    flags.push_back(0);
    // The engine's kinds tell the world through their setters when their form or trigger flag
    // changes (FormChanged), and a layer change lists the object; a kind of some other making keeps
    // its values where only its own TakeParams knows them, so it is looked at in every sync.
    Watch w;
    w.live = true;
    w.state = kFresh;
    if (s.kind == Kind::Other) w.state |= kUnknownForm;
    watch.push_back(w);
    Watched(uint32_t(slots.size() - 1));
    // Its body is looked up afresh: the one it had when it was last enabled may be gone.
    c->cachedVersion = c->cachedMoverVersion = ~uint64_t(0);
    if (s.isMover) NoteBodyChange(c->gameObject, FollowedBy(c->gameObject));
    // A solid until a walk finds it is a trigger; in a world where nobody walks, the triggers leave
    // now and then, so the list stays about as long as the solids are many.
    solids.push_back(c);
    if (solids.size() > 2 * solidsKept + 64) PruneSolids();
    if (s.isMover) movers++;
    edgesChanged = true;
    structureVersion++;
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world != this || c->worldId == 0) return;
    const size_t i = c->worldIndex;
    if (i < slots.size() && slots[i].collider == c) {
        // Nothing of its object is read here: this may run while the object is being freed.
        const Seen& v = seen[i];
        if (slots[i].isMover) NoteBodyChange(c->gameObject, v.poseCount > 0 ? poses[v.poseStart].follow : kNone);
        if (slots[i].isMover) movers--;
        slots[i].collider = nullptr;
        for (uint32_t k = 0; k < v.poseCount; k++) {
            UnlinkPose(v.poseStart + k);
            Release(poses[v.poseStart + k].follow);
        }
        watch[i] = Watch{};
        if (seen[i].sizeClass != kNoSize) sizeCounts[seen[i].sizeClass]--;
        seen[i].sizeClass = kNoSize;
        livePoses -= seen[i].poseCount;
        seen[i].poseCount = 0;
        grid.Erase(uint32_t(i));
        holes++;
    }
    // Its contacts end here: no exit, and nothing reads the collider again.
    for (Contact& k : contacts) {
        if (k.a == c) k.a = nullptr;
        if (k.b == c) k.b = nullptr;
    }
    for (Contact& k : previousContacts) {
        if (k.a == c) k.a = nullptr;
        if (k.b == c) k.b = nullptr;
    }
    std::erase(formChanged, c);
    std::erase(solids, c);
    c->worldId = 0;
    edgesChanged = true;
    structureVersion++;
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (body->world != this || body->worldIndex >= bodies.size() || bodies[body->worldIndex] != body) {
        body->world = this;
        body->worldIndex = uint32_t(bodies.size());
        body->stirred = false;
        bodies.push_back(body);
    }
    if (body->Restless()) Stir(body);
    NoteBodyChange(body->gameObject, FollowedBy(body->gameObject));
    structureVersion++;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    // A body may go while its own step is running; leave a hole, closed when there are many.
    if (body->world == this && body->worldIndex < bodies.size() && bodies[body->worldIndex] == body) {
        bodies[body->worldIndex] = nullptr;
        bodyHoles++;
        body->worldIndex = kNone;
        body->stirred = false;
    }
    NoteBodyChange(body->gameObject, FollowedBy(body->gameObject));
    structureVersion++;
}

void PhysicsWorld::Stir(Rigidbody* body) {
    if (body->stirred || body->world != this || body->worldIndex >= bodies.size()) return;
    body->stirred = true;
    stirring.push_back(body->worldIndex);
}

void PhysicsWorld::CompactBodies() {
    // The bodies keep their order; the entries to step follow them to their new places.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < bodies.size(); i++) {
        Rigidbody* b = bodies[i];
        if (!b) continue;
        b->worldIndex = kept;
        bodies[kept++] = b;
    }
    bodies.resize(kept);
    bodyHoles = 0;
    stirring.clear();
    for (uint32_t i = 0; i < kept; i++)
        if (bodies[i]->stirred) stirring.push_back(i);
}

void PhysicsWorld::NoteBodyChange(const GameObject* o, uint32_t follow) {
    // Only compared with the objects of colliders' chains, never read: it may be gone by the next sync.
    // Its entry (when some chain holds it) is where the sync looks for the colliders it carries.
    bodyVersion++;
    if (bodyObjects.size() <= kBodyObjectsTracked) {
        bodyObjects.push_back(o);
        if (follow != kNone) bodyFollows.push_back(follow);
    }
}

void PhysicsWorld::OnComponentRemoved(Component* c) {
    const TypeFacts facts = Facts(c);
    if (facts.collider) {
        Remove(static_cast<Collider*>(c));
    } else if (facts.body) {
        Remove(static_cast<Rigidbody*>(c));
    } else if (const GameObject* o = c->gameObject) {
        // A listener going: the lists that hold it are made again before anyone is told anything.
        // Only objects that carry a collider or a body can hold such lists; an object removed
        // whole has already lost its colliders, and its children theirs.
        if (o->GetComponent<Collider>() || o->GetComponent<Rigidbody>()) NoteHearingChange(o);
    }
}

void PhysicsWorld::OnObjectRemoved(GameObject* o) {
    // Its colliders and its children's have gone already; a chain read before it left may still
    // name its entry, which stays (without the object) until that chain is read again.
    const uint32_t f = FollowedBy(o);
    if (f == kNone) return;
    follows[f].object = nullptr;
    follows[f].life.reset();
}

uint32_t PhysicsWorld::FollowedBy(const GameObject* o) const {
    const uint32_t mark = o->transform.followed();
    return mark != 0 && mark - 1 < follows.size() && follows[mark - 1].object == o ? mark - 1 : kNone;
}

uint32_t PhysicsWorld::FollowOf(GameObject* o) {
    // Only objects of this scene: nobody lists the changes of any other.
    if (o->scene != &scene) return kNone;
    uint32_t f = FollowedBy(o);
    if (f == kNone) {
        if (!freeFollows.empty()) {
            f = freeFollows.back();
            freeFollows.pop_back();
        } else {
            f = uint32_t(follows.size());
            follows.emplace_back();
        }
        Followed& entry = follows[f];
        entry.object = o;
        entry.life = o->Life();
        o->transform.Follow(f + 1);
    }
    follows[f].uses++;
    return f;
}

void PhysicsWorld::Release(uint32_t f) {
    if (f == kNone || --follows[f].uses != 0) return;
    Followed& entry = follows[f];
    if (entry.object && entry.life && entry.life->alive) entry.object->transform.Follow(0);
    entry = Followed{};
    freeFollows.push_back(f);
}

void PhysicsWorld::LinkPose(uint32_t p) {
    Pose& pose = poses[p];
    pose.prev = kNone;
    pose.next = kNone;
    if (pose.follow == kNone) return;
    Followed& f = follows[pose.follow];
    pose.next = f.firstPose;
    if (f.firstPose != kNone) poses[f.firstPose].prev = p;
    f.firstPose = p;
}

void PhysicsWorld::UnlinkPose(uint32_t p) {
    Pose& pose = poses[p];
    if (pose.follow == kNone) return;
    if (pose.prev != kNone)
        poses[pose.prev].next = pose.next;
    else
        follows[pose.follow].firstPose = pose.next;
    if (pose.next != kNone) poses[pose.next].prev = pose.prev;
    pose.prev = pose.next = kNone;
}

void PhysicsWorld::OnComponentAdded(Component* c) {
    // Colliders and bodies are placed when they enable; a component that cannot hear changes nobody's
    // hearing, and only an object with a collider or a body has anyone to hear through.
    const GameObject* o = c->gameObject;
    if (!o || !c->MayHearContacts()) return;
    const TypeFacts facts = Facts(c);
    if (facts.collider || facts.body || facts.deaf) return;
    if (o->GetComponent<Collider>() || o->GetComponent<Rigidbody>()) NoteHearingChange(o);
}

void PhysicsWorld::NoteHearingChange(const GameObject* o) {
    // Only compared with the slots' objects, never read: it may be gone by the next sync.
    if (hearAll || (!hearingObjects.empty() && hearingObjects.back() == o)) return;
    if (hearingObjects.size() >= kHearingObjectsTracked) {
        hearAll = true;
    } else {
        hearingObjects.push_back(o);
        if (const uint32_t f = FollowedBy(o); f != kNone) hearingFollows.push_back(f);
    }
}

bool PhysicsWorld::HearingNoted(const Slot& s) const {
    const GameObject* own = s.object;
    for (const GameObject* o : hearingObjects)
        if (o == own || (s.carrier && o == s.carrier)) return true;
    return false;
}


bool PhysicsWorld::MayHear(const Component* c) const { return c->MayHearContacts() && !Facts(c).deaf; }

void PhysicsWorld::Deafened(const Component* c, const GameObject* receiver) {
    // Its type's three contact calls are the empty ones, so every other component of that type is
    // deaf too: each collider lists its listeners again at the next sync.
    const std::type_info& type = typeid(*c);
    bool known = false;
    for (const std::type_info* t : deafTypes) known = known || *t == type;
    if (!known) {
        deafTypes.push_back(&type);
        for (TypeFacts& f : typeFacts)
            if (f.type && *f.type == type) f.deaf = true;
        hearAll = true;
    }
    NoteHearingChange(receiver);
}

void PhysicsWorld::Listen(Collider::Listeners& listeners, const GameObject* receiver) {
    // Colliders and bodies never listen, nor does anything that has shown it is deaf.
    listeners.object = receiver;
    listeners.componentCount = receiver->Components().size();
    listeners.list.clear();
    for (auto& c : receiver->Components()) {
        if (!c->MayHearContacts()) continue;
        const TypeFacts facts = Facts(c.get());
        if (!facts.collider && !facts.body && !facts.deaf) listeners.list.push_back(c.get());
    }
}

void PhysicsWorld::Hear(uint32_t i) {
    Slot& s = slots[i];
    Collider* c = s.collider;
    const GameObject* own = c->gameObject;
    s.carrier = s.owner && s.owner->gameObject != own ? s.owner->gameObject : nullptr;
    Listen(c->ownListeners, own);
    if (s.carrier) {
        Listen(c->carrierListeners, s.carrier);
    } else {
        c->carrierListeners.object = nullptr;
        c->carrierListeners.list.clear();
    }
    const bool loud = !c->ownListeners.list.empty() || !c->carrierListeners.list.empty();
    if (loud != s.loud) {
        // Its pairs are looked for again: with a listener, overlaps it was already in begin now.
        s.loud = loud;
        MarkPending(i);
    }
}

size_t PhysicsWorld::ColliderCount() const { return slots.size() - holes; }

void PhysicsWorld::SetCellSize(float metres) {
    if (!(metres > 0.01f) || !std::isfinite(metres)) {
        Log::Warning("physics: cell size %g is unusable, keeping %g", double(metres), double(grid.cellSize));
        return;
    }
    grid.cellSize = metres;
    cellSizeChosen = true;
    syncedVersion = 0;
}

void PhysicsWorld::Integrate(float step) {
    if (bodyHoles > 16 && bodyHoles * 4 > bodies.size()) CompactBodies();
    // Only the stirred bodies: a kinematic one with nothing to take would be left as it is. They go
    // in the order of `bodies`, as a walk over every body would meet them.
    stepping.swap(stirring);
    stirring.clear();
    std::sort(stepping.begin(), stepping.end());
    for (uint32_t i : stepping) {
        Rigidbody* b = bodies[i];
        if (!b) continue;  // it left; it is stirred again if it comes back
        if (!b->isActiveAndEnabled()) {
            stirring.push_back(i);
            continue;
        }
        Transform& t = b->gameObject->transform;
        if (!b->isKinematic) {
            // Every dynamic body is placed here, so its object is listed and the sync that follows
            // looks at its colliders (the sync does not read the kinematic flag of resting ones).
            const glm::vec3 accel = b->pendingAcceleration + (b->useGravity ? gravity : glm::vec3(0));
            b->velocity += accel * step;
            if (b->drag > 0) b->velocity /= 1.0f + b->drag * step;
            if (b->angularDrag > 0) b->angularVelocity /= 1.0f + b->angularDrag * step;
            if (!Finite(b->velocity)) {
                Log::Warning("rigidbody on '%s': velocity went bad, stopping it", b->gameObject->name.c_str());
                b->velocity = glm::vec3(0);
            }
            if (!b->hasTargetPosition) t.SetPosition(t.position() + b->velocity * step);
            const float spin = glm::length(b->angularVelocity);
            if (spin > 1e-9f && std::isfinite(spin) && !b->hasTargetRotation)
                t.SetRotation(glm::normalize(glm::angleAxis(spin * step, b->angularVelocity / spin) * t.rotation()));
        }
        b->pendingAcceleration = glm::vec3(0);
        if (b->hasTargetPosition) t.SetPosition(b->targetPosition);
        if (b->hasTargetRotation) t.SetRotation(b->targetRotation);
        b->hasTargetPosition = b->hasTargetRotation = false;
        // A dynamic body moves every step; a kinematic one rests until something stirs it again.
        if (!b->isKinematic)
            stirring.push_back(i);
        else
            b->stirred = false;
    }
}

void PhysicsWorld::ReadChain(uint32_t i) {
    Seen& v = seen[i];
    // The entries of the chain as it was go once the new one holds its own, so a parent both
    // chains share keeps its entry and its mark.
    oldChain.clear();
    for (uint32_t k = 0; k < v.poseCount; k++) {
        UnlinkPose(v.poseStart + k);
        oldChain.push_back(poses[v.poseStart + k].follow);
    }
    livePoses -= v.poseCount;
    uint32_t count = 0;
    for (const GameObject* o = slots[i].object; o; o = o->transform.parent()) count++;
    // Reuse its place in the pool when the chain is as long as before, else take a new one at the end.
    if (count != v.poseCount || v.poseStart + count > poses.size()) {
        v.poseStart = uint32_t(poses.size());
        poses.resize(poses.size() + count);
    }
    v.poseCount = count;
    livePoses += count;
    Pose* p = &poses[v.poseStart];
    bool unlisted = false;
    for (GameObject* o = slots[i].object; o; o = o->transform.parent(), p++) {
        const Transform& t = o->transform;
        const uint32_t f = FollowOf(o);
        unlisted = unlisted || f == kNone;
        *p = {o, t.localPosition(), t.localRotation(), t.localScale(), f, i, kNone, kNone};
        LinkPose(uint32_t(p - poses.data()));
    }
    for (uint32_t f : oldChain) Release(f);
    // A chain through an object of no scene (or another one) is compared in full at every sync.
    watch[i].state = uint8_t(unlisted ? watch[i].state | kUnlisted : watch[i].state & ~kUnlisted);
}

int PhysicsWorld::CheckChain(uint32_t i, bool& turned) {
    // Walks up from the collider's own object: each parent is only read once its child still names it,
    // so an object that left the chain (and may be gone) is never touched.
    Seen& v = seen[i];
    const GameObject* own = slots[i].object;
    if (v.poseCount == 0 || poses[v.poseStart].object != own) {
        ReadChain(i);
        return kNewChain;
    }
    int changedLevel = kUnchanged;
    Pose* p = &poses[v.poseStart];
    for (uint32_t k = 0; k < v.poseCount; k++, p++) {
        // A parent the scene did not list since the last sync has the values and the parent every
        // pose of it holds: each of those chains was read again when it was last listed. (Its child
        // was not listed either, or was read just now, so it is still the child's parent.)
        if (k > 0 && walkedOnly && p->follow != kNone && follows[p->follow].walked != syncStamp) continue;
        const Transform& t = p->object->transform;
        const GameObject* up = t.parent();
        if (up != (k + 1 < v.poseCount ? p[1].object : nullptr)) {
            ReadChain(i);
            return kNewChain;
        }
        const uint64_t moved = BitsDiffer(p->position, t.localPosition());
        const uint64_t turnedBy = BitsDiffer(p->rotation, t.localRotation()) | BitsDiffer(p->scale, t.localScale());
        if ((moved | turnedBy) != 0) {
            if (turnedBy != 0) turned = true;
            p->position = t.localPosition();
            p->rotation = t.localRotation();
            p->scale = t.localScale();
            changedLevel = int(k);
        }
    }
    return changedLevel;
}

bool PhysicsWorld::FormAt(const Slot& s, const Collider::Placement& place, Collider::Slide& slide, Shape& shape) const {
    switch (s.kind) {
        case Kind::Sphere: shape = static_cast<const SphereCollider*>(s.collider)->FormAt(place, slide); return true;
        case Kind::Capsule: shape = static_cast<const CapsuleCollider*>(s.collider)->FormAt(place, slide); return true;
        case Kind::Box: shape = static_cast<const BoxCollider*>(s.collider)->FormAt(place, slide); return true;
        case Kind::Mover: shape = static_cast<const CharacterMover*>(s.collider)->FormAt(place, slide); return true;
        case Kind::Other: break;
    }
    shape = s.collider->ShapeAt(place);
    return false;
}

bool PhysicsWorld::CenteredSphere(const SphereCollider& sphere, const glm::mat4& world, Collider::Slide& slide, Shape& shape) {
    // A sphere on its object's origin (most prey): its form is the origin and the radius times the
    // longest axis, whatever way the object faces. The same numbers SphereCollider::FormAt makes
    // from Collider::PlacementOf(world), whose axes are the first three columns over their lengths:
    // its offset, the axes times a centre of plain zeros, is a sum of zeros signed as the axes'
    // components, which are signed as the columns' (a column too short to divide gives a unit axis,
    // whose zeros are plain), so the axes need not be divided out.
    const glm::vec3 axes[3] = {glm::vec3(world[0]), glm::vec3(world[1]), glm::vec3(world[2])};
    return CenteredSphereOf(sphere, axes, glm::vec3(world[3]), slide, shape);
}

bool PhysicsWorld::CenteredSphereBelow(const SphereCollider& sphere, const glm::mat4* parentWorld, const Transform& t,
                                       Collider::Slide& slide, Shape& shape) {
    // CenteredSphere of (*parentWorld) * t.LocalMatrix(), or of t.LocalMatrix() alone, from just the
    // columns it reads: each entry summed as glm sums the 4x4 product (the bottom row of the local
    // matrix is 0 0 0 1, whose products are kept, so even the signs of zeros come out the same).
    const glm::mat3 local = t.LocalAxes();
    if (!parentWorld) {
        const glm::vec3 axes[3] = {local[0], local[1], local[2]};
        return CenteredSphereOf(sphere, axes, t.localPosition(), slide, shape);
    }
    const glm::mat4& m = *parentWorld;
    const glm::vec3 m0(m[0]), m1(m[1]), m2(m[2]), m3(m[3]);
    glm::vec3 axes[3];
    for (int i = 0; i < 3; i++) axes[i] = ((m0 * local[i].x + m1 * local[i].y) + m2 * local[i].z) + m3 * 0.0f;
    const glm::vec3& p = t.localPosition();
    return CenteredSphereOf(sphere, axes, ((m0 * p.x + m1 * p.y) + m2 * p.z) + m3 * 1.0f, slide, shape);
}

bool PhysicsWorld::CenteredSphereOf(const SphereCollider& sphere, const glm::vec3 (&axes)[3], const glm::vec3& origin,
                                    Collider::Slide& slide, Shape& shape) {
    const glm::vec3& center = sphere.center();
    const float r = sphere.radius();
    if ((Bits(center.x) | Bits(center.y) | Bits(center.z)) != 0 || !std::isfinite(r) || r < 0) return false;
    float len[3];
    glm::vec3 zero[3];
    for (int i = 0; i < 3; i++) {
        const glm::vec3& col = axes[i];
        len[i] = glm::length(col);
        if (!std::isfinite(len[i])) return false;
        zero[i] = (len[i] > 1e-12f ? col : glm::vec3(0.0f)) * 0.0f;
    }
    slide.offset = (zero[0] + zero[1]) + zero[2];
    const glm::vec3 c = origin + slide.offset;
    const float radius = r * std::max(len[0], std::max(len[1], len[2]));
    if (shape.kind == ShapeKind::Sphere) {
        // Shape::Sphere made it before: only what depends on the placement changes.
        shape.center = shape.p0 = shape.p1 = c;
        shape.radius = radius;
    } else {
        shape = Shape::Sphere(c, radius);
    }
    return true;
}

float PhysicsWorld::EvenScale(const glm::mat4& m) {
    // A parent whose axes are the world's, each as long as the others (a food plane is only moved):
    // their length; 0 for any other, whose axes turn or stretch what it carries.
    const float s = std::fabs(m[0][0]);
    const bool even = m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0 &&
                      std::fabs(m[1][1]) == s && std::fabs(m[2][2]) == s && std::isfinite(s) &&
                      std::isfinite(m[3][0]) && std::isfinite(m[3][1]) && std::isfinite(m[3][2]);
    return even ? s : 0.0f;
}

void PhysicsWorld::Slide(Shape& shape, const Collider::Slide& slide, const glm::vec3& origin) {
    // The sums FormAt and the Shape makers make, from the new origin, on the fields that depend on
    // it: the same shape to the last bit as making it again.
    const glm::vec3 c = origin + slide.offset;
    if (shape.kind == ShapeKind::Capsule) {
        shape.p0 = c - slide.reach;
        shape.p1 = c + slide.reach;
        shape.center = (shape.p0 + shape.p1) * 0.5f;
    } else {
        shape.center = shape.p0 = shape.p1 = c;
    }
}

bool PhysicsWorld::TakeParams(const Slot& s, float* seen) const {
    // The kinds the engine has are final, so these calls go straight to them.
    switch (s.kind) {
        case Kind::Sphere: return static_cast<const SphereCollider*>(s.collider)->TakeParams(seen);
        case Kind::Capsule: return static_cast<const CapsuleCollider*>(s.collider)->TakeParams(seen);
        case Kind::Box: return static_cast<const BoxCollider*>(s.collider)->TakeParams(seen);
        case Kind::Mover: return static_cast<const CharacterMover*>(s.collider)->TakeParams(seen);
        case Kind::Other: break;
    }
    return s.collider->TakeParams(seen);
}

void PhysicsWorld::PrefetchSlot(uint32_t i) const {
    // What a sync reads of a collider outside the world's own arrays: its trigger flag and values
    // (together at its end, over a line's edge at worst), its object's layer and transform (two lines
    // at most, from the layer to the parent) and its body's kinematic flag. The parents are shared by
    // many colliders, so they are near already.
    const Slot& s = slots[i];
    if (!s.collider) return;
    const char* own = reinterpret_cast<const char*>(&s.collider->triggerFlag);
    Prefetch(own);
    Prefetch(own + 4 * Collider::kParams);
    Prefetch(&s.object->transform);  // the layer lies just before it
    Prefetch(&s.object->transform.gameObject + 1);  // the parent, which follows
    if (s.body) Prefetch(&s.body->isKinematic);
}

bool PhysicsWorld::ChainHolds(const Seen& v, const std::vector<const GameObject*>& objects) const {
    for (uint32_t k = 0; k < v.poseCount; k++)
        for (const GameObject* o : objects)
            if (poses[v.poseStart + k].object == o) return true;
    return false;
}

void PhysicsWorld::CompactPoses() {
    // The poses move, and their slots may have: each entry's list of poses is made again.
    std::vector<Pose> packed;
    packed.reserve(livePoses);
    for (uint32_t i = 0; i < slots.size(); i++) {
        Seen& v = seen[i];
        if (!slots[i].collider || v.poseCount == 0) {
            v.poseCount = 0;
            continue;
        }
        const uint32_t start = uint32_t(packed.size());
        packed.insert(packed.end(), poses.begin() + v.poseStart, poses.begin() + v.poseStart + v.poseCount);
        for (uint32_t k = start; k < packed.size(); k++) packed[k].slot = i;
        v.poseStart = start;
    }
    poses.swap(packed);
    livePoses = poses.size();
    for (Followed& f : follows) f.firstPose = kNone;
    for (uint32_t p = 0; p < poses.size(); p++) LinkPose(p);
}

void PhysicsWorld::Compact() {
    // Closes the holes left by colliders that went. The order of the rest holds, so every order
    // that follows it (queries, which side of a pair is told first) stays as it was.
    std::vector<uint32_t> renumber(slots.size(), ~0u);
    uint32_t n = 0;
    for (uint32_t i = 0; i < slots.size(); i++) {
        if (!slots[i].collider) continue;
        renumber[i] = n;
        if (n != i) {
            slots[n] = slots[i];
            seen[n] = seen[i];
            flags[n] = flags[i];
            watch[n] = watch[i];
        }
        slots[n].collider->worldIndex = n;
        n++;
    }
    slots.resize(n);
    seen.resize(n);
    flags.resize(n);
    watch.resize(n);
    watchList.clear();
    for (uint32_t i = 0; i < n; i++) {
        watch[i].listed = watch[i].live && watch[i].state != 0;
        if (watch[i].listed) watchList.push_back(i);
    }
    hotChanged = true;
    size_t kept = 0;
    for (uint32_t i : pendingList)
        if (renumber[i] != ~0u) pendingList[kept++] = renumber[i];
    pendingList.resize(kept);
    grid.Renumber(renumber, n);
    holes = 0;
    CompactPoses();
}

void PhysicsWorld::SyncSlot(uint32_t i, int level, bool turned, bool reshaped, bool bodiesChanged, bool everyBody) {
    Slot& s = slots[i];
    Collider* c = s.collider;
    Seen& v = seen[i];
    // A collider whose transforms and own values are as they were keeps its shape; any change
    // makes it again (the same products LocalToWorld makes, so it comes out the same to the last
    // bit), except a move of its own position alone, which slides it by the same sums.
    const bool moved = level != kUnchanged || reshaped || !s.placed;
    if (moved) {
        const Transform& t = s.object->transform;
        const GameObject* up = t.parent();
        if (level == 0 && !turned && !reshaped && s.placed && v.slides) {
            glm::vec3 origin = t.localPosition();
            if (up) {
                // The translation column of parentWorld * LocalMatrix, summed in the same order.
                const glm::mat4& m = v.parentWorld;
                const glm::vec4 b(t.localPosition(), 1.0f);
                origin = glm::vec3(m[0] * b[0] + m[1] * b[1] + m[2] * b[2] + m[3] * b[3]);
            }
            Slide(s.shape, v.slide, origin);
        } else {
            glm::mat4 world;
            if (up) {
                if (level > 0 || !s.placed) v.parentWorld = up->transform.LocalToWorld();
                world = v.parentWorld * t.LocalMatrix();
            } else {
                world = t.LocalMatrix();
            }
            v.parentScale = up ? EvenScale(v.parentWorld) : 1.0f;
            v.centred =
                s.kind == Kind::Sphere && CenteredSphere(static_cast<const SphereCollider&>(*c), world, v.slide, s.shape);
            v.slides = v.centred || FormAt(s, Collider::PlacementOf(world), v.slide, s.shape);
        }
    }

    Rigidbody* body = s.body;
    const Component* owner = s.owner;
    if (!s.placed || level == kNewChain || bodiesChanged) {
        // With no body or mover come or gone on its chain, what it had at the last sync still
        // holds (the collider's own cache may be out of date; it looks again when asked).
        if (!s.placed || level == kNewChain || everyBody || ChainHolds(v, bodyObjects)) {
            c->cachedVersion = c->cachedMoverVersion = ~uint64_t(0);
            body = c->attachedRigidbody();
            owner = body ? static_cast<const Component*>(body) : c->attachedMover();
        }
    }
    const bool trigger = c->isTrigger();
    const bool dynamic = body && !body->isKinematic;
    const bool restated = !s.placed || trigger != s.trigger || body != s.body || owner != s.owner ||
                          dynamic != s.dynamic;
    s.body = body;
    s.owner = owner;
    s.trigger = trigger;
    s.dynamic = dynamic;
    s.reports = owner != nullptr;
    const int layer = s.object->layer();
    s.layerBit = layer >= 0 && layer < 32 ? 1u << layer : LayerBit(c->layer());  // that one warns
    // Who may hear its contacts: looked at again when its chain or carrier changed, or when a
    // component that may hear came to, went from or went deaf on one of its objects.
    if (restated || hearAll || (!hearingObjects.empty() && HearingNoted(s))) Hear(i);
    const uint8_t hot = s.loud || dynamic ? kHot : 0;
    if ((flags[i] & kHot) != hot) hotChanged = true;
    flags[i] = uint8_t((flags[i] & ~kHot) | hot);
    s.placed = true;
    if (moved) Reboxed(i);
    // A dynamic body is paired every step: its pushes change its velocity even when they do not
    // move it by a bit.
    if (moved || restated || dynamic) MarkPending(i);
}

void PhysicsWorld::Reboxed(uint32_t i) {
    Rebox(i);
    changed.push_back(i);
}

void PhysicsWorld::Rebox(uint32_t i) {
    // A shape made or slid anew: its box, and the cell size its edge asks for.
    Seen& v = seen[i];
    const Shape& shape = slots[i].shape;
    v.bounds = shape.kind == ShapeKind::Sphere ? SphereBounds(shape) : shape.Aabb();
    const float edge = std::max(v.bounds.extents.x, std::max(v.bounds.extents.y, v.bounds.extents.z)) * 2.0f;
    // Nearly always the edge asks for the size it asked for before: two comparisons tell.
    if (SizeClass::Holds(edge, v.sizeClass)) return;
    const uint8_t size = SizeClass::Of(edge);
    if (size != v.sizeClass) {
        if (v.sizeClass != kNoSize) sizeCounts[v.sizeClass]--;
        if (size != kNoSize) sizeCounts[size]++;
        v.sizeClass = size;
        edgesChanged = true;
    }
}

bool PhysicsWorld::QuickSync(uint32_t i) {
    // QuickMove for a slot of the sync's own loop, from the first pose of its chain.
    const Seen& v = seen[i];
    if (v.poseCount == 0 || !QuickMove(i, poses[v.poseStart])) return false;
    MarkPending(i);
    return true;
}

inline __attribute__((always_inline)) bool PhysicsWorld::QuickMove(uint32_t i, Pose& own) {
    // The usual change, in one pass: a placed collider of the engine's kinds whose own object alone
    // moved or turned (its parents unlisted), with its values, body's kind and layer as they were and
    // nobody's body or hearing to look at again. Its body, owner and listeners stand, so only its
    // shape and box are new: the slide SyncSlot makes, or for a turned sphere on its origin the form
    // CenteredSphere makes, without the 4x4 matrices (and under a parent of even scale without any
    // matrix). Anything else is left untouched for the full path (false). `own` is the first pose
    // of its chain. A moved one (true) is for the caller to mark pending.
    Slot& s = slots[i];
    Seen& v = seen[i];
    if (!s.placed || s.kind == Kind::Other || watch[i].told || !v.slides) return false;
    Pose* const p = &own;
    if (p->object != s.object) return false;
    const uint32_t n = v.poseCount;
    const Transform& t = s.object->transform;
    const GameObject* up = t.parent();
    if (up != (n > 1 ? p[1].object : nullptr)) return false;
    for (uint32_t k = 1; k < n; k++)
        if (p[k].follow == kNone || follows[p[k].follow].walked == syncStamp) return false;
    const bool moved = BitsDiffer(p->position, t.localPosition()) != 0;
    const bool turned = (BitsDiffer(p->rotation, t.localRotation()) | BitsDiffer(p->scale, t.localScale())) != 0;
    if ((!moved && !turned) || (turned && !v.centred)) return false;
    // Holds, but for the trigger flag: its setter tells the world, and this one was not told.
    if ((s.body && !s.body->isKinematic) != s.dynamic) return false;
    const int layer = s.object->layer();
    if (layer < 0 || layer > 31 || (1u << layer) != s.layerBit) return false;
    // A turned sphere under a parent of even scale takes its radius from the scales (TurnedRadius).
    const float turnedRadius =
        turned && v.parentScale > 0
            ? TurnedRadius(static_cast<const SphereCollider&>(*s.collider).radius(), v.parentScale, t.localScale())
            : -1.0f;
    // The sums below go in lanes, each lane the very sums glm makes on one axis; a sphere's centre
    // keeps its spare lane 0 for the box.
    const LaneMask axesOnly{-1, -1, -1, 0};
    Lanes sphereCenter;
    bool sphere = false;
    if (!turned || (turnedRadius >= 0 && std::isfinite(turnedRadius))) {
        const glm::vec3& b = t.localPosition();
        Lanes origin = LanesOf(b);
        if (up) {
            // The translation column of parentWorld * LocalMatrix, summed in the same order.
            const glm::mat4& m = v.parentWorld;
            origin = ((ColumnLanes(m[0]) * Splat(b.x) + ColumnLanes(m[1]) * Splat(b.y)) + ColumnLanes(m[2]) * Splat(b.z)) +
                     ColumnLanes(m[3]) * Splat(1.0f);
        }
        if (turned) {
            // Its centre is its origin: the offset of plain zeros adds nothing.
            v.slide.offset = glm::vec3(0.0f);
            sphereCenter = Lanes(LaneMask(origin) & axesOnly);
            s.shape.center = s.shape.p0 = s.shape.p1 = Vec3Of(origin);
            s.shape.radius = turnedRadius;
            sphere = true;
        } else if (s.shape.kind == ShapeKind::Sphere) {
            // Slide, for a sphere.
            sphereCenter = Lanes(LaneMask(origin + LanesOf(v.slide.offset)) & axesOnly);
            s.shape.center = s.shape.p0 = s.shape.p1 = Vec3Of(sphereCenter);
            sphere = true;
        } else {
            Slide(s.shape, v.slide, Vec3Of(origin));
        }
    } else if (!CenteredSphereBelow(static_cast<const SphereCollider&>(*s.collider), up ? &v.parentWorld : nullptr, t,
                                    v.slide, s.shape)) {
        return false;
    }
    p->position = t.localPosition();
    if (turned) {
        // Unturned, the two compared equal to the bit: writing them again would change nothing.
        p->rotation = t.localRotation();
        p->scale = t.localScale();
    }
    // Its box goes into the grid at once rather than through `changed`: the entry only takes new
    // bounds, which a refit of the cells later in this sync would place from just the same.
    if (sphere) {
        // Nearly every collider that gets here: Rebox's box for a sphere, made in place, and while its
        // edge asks for the cell size it asked for before, nothing else of Rebox to do.
        const LaneBounds box = LaneBounds::AroundSphere(sphereCenter, s.shape.radius);
        box.StoreTo(v.bounds);
        const Lanes& x = box.extents;
        if (!SizeClass::Holds(std::max(x[0], std::max(x[1], x[2])) * 2.0f, v.sizeClass)) Rebox(i);
        grid.Set(i, v.bounds, box);
    } else {
        Rebox(i);
        grid.Set(i, v.bounds);
    }
    quickChanged++;
    return true;
}

__attribute__((noinline)) void PhysicsWorld::QuickMoves(const uint32_t* listed, size_t count) {
    // The colliders on the chains through these entries: each whose own object it is takes its quick
    // pass, the rest are left to the sync's loop. A loop of its own, so the pass keeps its values in
    // registers. The slots it marks pending are listed in a buffer with room for every slot (each
    // is listed once at most) and go onto the pending list after the loop, in the same order.
    if (quickPending.size() < flags.size()) quickPending.resize(flags.size());
    uint32_t* const marked = quickPending.data();
    size_t markedCount = 0;
    for (size_t k = 0; k < count; k++)
        for (uint32_t p = follows[listed[k]].firstPose; p != kNone; p = poses[p].next) {
            const uint32_t i = poses[p].slot;
            // One looked at every time is left to the loop, which looks at it once.
            if (p == seen[i].poseStart && watch[i].state == 0 && QuickMove(i, poses[p])) {
                if (FlagPending(i)) marked[markedCount++] = i;
                continue;
            }
            recheckBits[i >> 6] |= uint64_t(1) << (i & 63);
        }
    pendingList.insert(pendingList.end(), marked, marked + markedCount);
}

bool PhysicsWorld::Holds(const Slot& s) const {
    // The rest of what a sync reads of a collider whose chain and values are as they were: its trigger
    // flag, its body's kind and its layer.
    if (s.collider->isTrigger() != s.trigger || (s.body && !s.body->isKinematic) != s.dynamic) return false;
    const int layer = s.object->layer();
    return layer >= 0 && layer < 32 && (1u << layer) == s.layerBit;
}

void PhysicsWorld::Sync() {
    if (holes > 16 && holes * 4 > slots.size()) Compact();
    if (poses.size() > 2 * livePoses + 256) CompactPoses();
    const bool bodiesChanged = bodyVersion != syncedBodyVersion;
    const bool everyBody = bodyObjects.size() > kBodyObjectsTracked;
    // With no body come or gone and nobody's hearing to look at again, a collider that rests needs
    // nothing but, when dynamic, to be paired again.
    const bool quiet = !bodiesChanged && !hearAll && hearingObjects.empty();
    changed.clear();
    quickChanged = 0;
    // Every collider any of that may touch, in slot order; the others are as the last sync left them.
    GatherRecheck(everyBody || hearAll, quiet);
    const size_t count = recheck.size();
    for (size_t k = 0; k < count; k++) {
        // The objects and colliders lie all over memory; ask for those a few slots on early.
        if (k + kAhead < count) PrefetchSlot(recheck[k + kAhead]);
        const uint32_t i = recheck[k];
        if (quiet && walkedOnly && QuickSync(i)) continue;
        SyncOne(i, watch[i].told, quiet, bodiesChanged, everyBody);
        watch[i].told = false;
    }
    bodyObjects.clear();
    hearingObjects.clear();
    bodyFollows.clear();
    hearingFollows.clear();
    hearAll = false;
    syncedBodyVersion = bodyVersion;
    if (!cellSizeChosen && edgesChanged) FitCellSize();
    edgesChanged = false;
    if (grid.cellSize != gridCell) {
        // New cells: every entry is placed again, and which pairs count as large changes with them.
        grid.Refit();
        gridCell = grid.cellSize;
        for (uint32_t i = 0; i < slots.size(); i++)
            if (slots[i].collider) MarkPending(i);
    }
    for (uint32_t i : changed) grid.Set(i, seen[i].bounds);
    changedLastStep = changed.size() + quickChanged;
    syncedVersion = structureVersion;
    syncedFrame = scene.engine ? scene.engine->time.frameCount : 0;
}

void PhysicsWorld::Watched(uint32_t i) {
    // What the scan compares from now on, as the slot's sync left it.
    Watch& w = watch[i];
    const Slot& s = slots[i];
    const int layer = s.object->layer();
    uint8_t state = w.state & (kUnknownForm | kUnlisted);
    if (!s.placed) state |= kFresh;
    if (s.dynamic) state |= kDynamic;
    if (layer < 0 || layer > 31) state |= kOddLayer;
    w.state = state;
    if (state != 0 && !w.listed) {
        w.listed = true;
        watchList.push_back(i);
    }
}

void PhysicsWorld::RecheckCarried(uint32_t from) {
    // The colliders whose chains, as last read, hold the object: the only ones its change can
    // reach. A collider that came below it since has a chain not yet read, or one through an
    // object that changed parent and is listed itself.
    Followed& f = follows[from];
    if (f.walked == syncStamp) return;
    f.walked = syncStamp;
    for (uint32_t p = f.firstPose; p != kNone; p = poses[p].next) {
        const uint32_t i = poses[p].slot;
        recheckBits[i >> 6] |= uint64_t(1) << (i & 63);
    }
}

void PhysicsWorld::GatherRecheck(bool everyCollider, bool quick) {
    recheck.clear();
    if (++syncStamp == 0) {
        for (Followed& f : follows) f.walked = 0;
        syncStamp = 1;
    }
    scene.TakeMoved(movedObjects);
    const uint32_t count = uint32_t(slots.size());
    walkedOnly = !everyCollider;
    if (everyCollider) {
        for (uint32_t i = 0; i < count; i++)
            if (slots[i].collider) recheck.push_back(i);
        return;
    }
    recheckBits.assign((count + 63) / 64, 0);
    // The colliders whose setters told of a new form or trigger flag. A body's kind needs no look: a
    // dynamic one is looked at every time, and a kinematic one that turns dynamic is moved by
    // Integrate before the step's sync, which lists its object (between steps nothing a query sees
    // depends on it).
    for (Collider* c : formChanged) {
        const size_t i = c->worldIndex;
        if (i < count && slots[i].collider == c) {
            recheckBits[i >> 6] |= uint64_t(1) << (i & 63);
            watch[i].told = true;
        }
    }
    formChanged.clear();
    if (quick) {
        // With nobody's body or hearing to look at again, the usual collider below a listed object,
        // its own, takes its quick pass right here instead of a bit and a second loop. Every listed
        // object is marked first, since that pass needs to know that none of its parents was.
        // Written into a buffer sized for every listed object, so the loop makes no call to grow it.
        if (movedFollows.size() < movedObjects.size()) movedFollows.resize(movedObjects.size());
        uint32_t* const listed = movedFollows.data();
        size_t listedCount = 0;
        // FollowedBy, with the entries' count read once.
        Followed* const entries = follows.data();
        const size_t entryCount = follows.size();
        for (GameObject* o : movedObjects) {
            const uint32_t f = o->transform.followed() - 1;
            if (f < entryCount && entries[f].object == o && entries[f].walked != syncStamp) {
                entries[f].walked = syncStamp;
                listed[listedCount++] = f;
            }
        }
        QuickMoves(listed, listedCount);
    } else {
        // What moved, and where a body or a listener came or went: the colliders on chains through those.
        for (GameObject* o : movedObjects)
            if (const uint32_t f = FollowedBy(o); f != kNone) RecheckCarried(f);
        for (uint32_t f : bodyFollows) RecheckCarried(f);
        for (uint32_t f : hearingFollows) RecheckCarried(f);
    }
    // Then those looked at every time: the list holds every slot whose state is not 0; those that
    // left or calmed leave it here.
    size_t kept = 0;
    for (uint32_t i : watchList) {
        Watch& w = watch[i];
        if (w.live && w.state != 0) {
            recheckBits[i >> 6] |= uint64_t(1) << (i & 63);
            watchList[kept++] = i;
        } else {
            w.listed = false;
        }
    }
    watchList.resize(kept);
    for (uint32_t k = 0; k < recheckBits.size(); k++)
        for (uint64_t bits = recheckBits[k]; bits != 0; bits &= bits - 1)
            recheck.push_back(k * 64 + uint32_t(std::countr_zero(bits)));
}

void PhysicsWorld::FormChanged(Collider* c) {
    if (c->worldId == 0) return;
    formChanged.push_back(c);
    // Its trigger flag may have gone: a walk looks at it again.
    if (std::find(solids.begin(), solids.end(), c) == solids.end()) solids.push_back(c);
}

void PhysicsWorld::FitCellSize() {
    // Things grow as the game goes on (the shark, the prey it may eat); with a fixed cell each big
    // collider would cover hundreds of cells and the broad phase would walk them all every step.
    // The upper quartile of the sizes, so one sea floor does not make the cells huge for everything
    // else; in powers of two from 4 m up, so the cell holds still while sizes drift a little.
    // The cell only depends on which power of two each size asks for, so a count of colliders per
    // power gives the quartile's: the cell a sort of every size would pick, without the sort.
    size_t finite = 0;
    for (size_t count : sizeCounts) finite += count;
    const size_t quartile = finite * 3 / 4;
    size_t below = 0;
    int k = 0;
    if (finite > 0)
        for (; k < int(sizeCounts.size()) - 1; k++) {
            below += sizeCounts[size_t(k)];
            if (below > quartile) break;
        }
    grid.cellSize = 4.0f * float(1 << k);
}

void PhysicsWorld::SyncIfStale() {
    // Only a change of the collider set forces a new picture between steps: the pointer's mover asks
    // each frame, and its answers should not depend on how often it asks.
    if (syncedVersion != structureVersion || syncedFrame < 0) Sync();
}

void PhysicsWorld::SyncForWalk(const CharacterMover& mover) {
    // A walk meets solids alone, so where SyncIfStale would sync every collider, this syncs only the
    // solids (and the colliders about to turn solid), each exactly as that sync would at this moment.
    // The scene's list of moved objects and the notes of bodies and listeners are left for the next
    // full sync, which then finds these solids as they stand and everything else as it would have.
    // Later walks take that picture until the set of colliders changes again, as after a full sync.
    if (syncedVersion == structureVersion && syncedFrame >= 0) return;
    if (syncedFrame < 0 || syncedVersion == 0 || grid.cellSize != gridCell) {
        Sync();  // the first picture, or new cells to place everything in
        return;
    }
    if (walkedVersion == structureVersion) return;
    walkedVersion = structureVersion;
    const bool bodiesChanged = bodyVersion != syncedBodyVersion;
    const bool everyBody = bodyObjects.size() > kBodyObjectsTracked;
    const bool quiet = !bodiesChanged && !hearAll && hearingObjects.empty();
    // The walking mover's own collider waits for the step when no other mover can meet it: its own
    // walks never do, and a query syncs everything itself while the set of colliders is new.
    PruneSolids();
    solidSlots.clear();
    for (const Collider* c : solids)
        if (c != &mover || movers > 1) solidSlots.push_back(uint32_t(c->worldIndex));
    std::sort(solidSlots.begin(), solidSlots.end());
    // Every parent on their chains is read: nothing here knows which of them the scene listed.
    walkedOnly = false;
    changed.clear();
    // A solid whose setter spoke is on the list the next gather reads; it is told here as it will be there.
    for (uint32_t i : solidSlots)
        SyncOne(i, std::find(formChanged.begin(), formChanged.end(), slots[i].collider) != formChanged.end(), quiet,
                bodiesChanged, everyBody);
    for (uint32_t i : changed) grid.Set(i, seen[i].bounds);
    changed.clear();
    // A full sync may choose new cells, and the order the grid gives entries in depends on them: with
    // two solids the mover may meet, the order its pushes add up in could change, so the walk takes
    // the full sync's picture as it always did. With one or none, only which one it meets counts.
    const Rigidbody* ownBody = OwnBody(mover);
    int blockers = 0;
    for (uint32_t i : solidSlots)
        if (slots[i].placed && grid.Has(i) && Blocks(slots[i], mover, ownBody)) blockers++;
    if (blockers > 1) Sync();
}

void PhysicsWorld::PruneSolids() {
    // A trigger, as the last sync saw it (or not yet seen) and as it stands, leaves the list: it turns
    // solid only through its setter, which lists it again.
    size_t kept = 0;
    for (Collider* c : solids) {
        const Slot& s = slots[c->worldIndex];
        if (c->isTrigger() && (s.trigger || !s.placed)) continue;
        solids[kept++] = c;
    }
    solids.resize(kept);
    solidsKept = kept;
}

void PhysicsWorld::SyncOne(uint32_t i, bool told, bool quiet, bool bodiesChanged, bool everyBody) {
    // A collider a sync looks at, the plain way: its chain, its values (the engine's kinds change
    // them only through their setters, which tell the world), then SyncSlot unless all stands.
    Slot& s = slots[i];
    bool turned = false;
    const int level = CheckChain(i, turned);
    const bool reshaped = (told || !s.placed || s.kind == Kind::Other) && TakeParams(s, seen[i].params);
    if (level == kUnchanged && !reshaped && quiet && s.placed && Holds(s)) {
        // What Watched keeps of it stands too: it was placed, and its body's kind, its layer and
        // its chain's objects are as they were.
        if (s.dynamic) MarkPending(i);
    } else {
        SyncSlot(i, level, turned, reshaped, bodiesChanged, everyBody);
        Watched(i);
    }
}

void PhysicsWorld::SyncTransforms() { Sync(); }

void PhysicsWorld::FindContacts(std::vector<Contact>& current) {
    // Only pairs with a side that changed since it was last paired are tested; the contacts of the
    // others carry over as they were. Each pair is tested with the same side first as a full pass
    // over every pair would (the one that reports, else the lower slot; a large entry first), so
    // its contact, and which object hears first, do not depend on which side changed.
    // Pairs without a hot side (one that may hear, or a dynamic body to push) are not visited.
    found.clear();
    pushes.clear();
    if (hotChanged) {
        // Made again only when a slot's flag changed or the slots closed up: it is the same list.
        hotList.clear();
        for (uint32_t i = 0; i < flags.size(); i++)
            if (flags[i] & kHot) hotList.push_back(i);
        hotChanged = false;
    }
    grid.ForEachHotPair(pendingList, hotList, flags, [&](uint32_t i, uint32_t j) {
        const Slot& si = slots[i];
        const Slot& sj = slots[j];
        if (!si.reports && !sj.reports) return;
        const bool li = grid.IsLarge(i), lj = grid.IsLarge(j);
        bool swap;
        if (li || lj)
            swap = (li && lj) ? j < i : lj;
        else if (si.reports && sj.reports)
            swap = j < i;
        else
            swap = !si.reports;
        const uint32_t ia = swap ? j : i, ib = swap ? i : j;
        const Slot& a = slots[ia];
        const Slot& b = slots[ib];
        if (a.owner && a.owner == b.owner) return;  // parts of one body never touch each other
        if (a.trigger || b.trigger) {
            if (!a.loud && !b.loud) return;  // nobody would hear of it
            if (a.collider->gameObject == b.collider->gameObject) return;
            if (ShapesOverlap(a.shape, b.shape)) found.push_back({PairKey(a.id, b.id), a.collider, b.collider, a.id, b.id});
            return;
        }
        if (!a.dynamic && !b.dynamic) return;
        glm::vec3 n;
        float depth = 0;
        if (ShapePenetration(a.shape, b.shape, n, depth) && depth > 0) {
            const bool large = li || lj;
            pushes.push_back({ia, ib, n, depth, {uint64_t(large) << 32 | ia, large ? 0 : grid.PairCell(ia, ib), ib}});
        }
    });
    std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    // The contacts of pairs where neither side changed stand; they and the new ones are both sorted.
    current.clear();
    size_t f = 0;
    for (const Contact& k : contacts) {
        if (!k.a || !k.b || k.a->worldId != k.idA || k.b->worldId != k.idB) continue;
        if ((flags[k.a->worldIndex] | flags[k.b->worldIndex]) & kPending) continue;
        while (f < found.size() && found[f].key < k.key) current.push_back(found[f++]);
        current.push_back(k);
    }
    while (f < found.size()) current.push_back(found[f++]);

    // Dynamic bodies leave solid colliders along the shortest way out, sharing it when both move.
    std::sort(pushes.begin(), pushes.end(), [](const Push& x, const Push& y) {
        return std::lexicographical_compare(x.order, x.order + 3, y.order, y.order + 3);
    });
    for (const Push& p : pushes) {
        Rigidbody* ra = slots[p.a].body;
        Rigidbody* rb = slots[p.b].body;
        const bool aDynamic = ra && !ra->isKinematic, bDynamic = rb && !rb->isKinematic;
        const float share = (aDynamic && bDynamic) ? 0.5f : 1.0f;
        auto pushOut = [&](Rigidbody* body, const glm::vec3& n) {
            Transform& t = body->gameObject->transform;
            t.SetPosition(t.position() + n * (p.depth * share));
            const float into = glm::dot(body->velocity, n);
            if (into < 0) body->velocity -= n * into;
        };
        if (aDynamic) pushOut(ra, p.normal);
        if (bDynamic) pushOut(rb, -p.normal);
    }
    for (uint32_t i : pendingList)
        if (i < flags.size()) flags[i] &= uint8_t(~kPending);
    pendingList.clear();
}

bool PhysicsWorld::Valid(const Contact& c) const {
    return c.a && c.b && c.a->worldId == c.idA && c.b->worldId == c.idB && c.a->isActiveAndEnabled() &&
           c.b->isActiveAndEnabled();
}

void PhysicsWorld::Tell(Beat beat, GameObject* receiver, Collider::Listeners& listeners, const Contact& contact,
                        bool receiverIsA) {
    // The list is kept up by the sync (a listener going, or going deaf); one that comes during the
    // calls is heard at once, as the object's count of components changes.
    if (listeners.object != receiver || listeners.componentCount != receiver->Components().size())
        Listen(listeners, receiver);
    const size_t listed = listeners.list.size();
    for (size_t i = 0; i < listed && i < listeners.list.size(); i++) {
        if (!Valid(contact) || !receiver->Alive()) return;
        Component* comp = listeners.list[i];
        if (!comp->Alive() || !comp->isActiveAndEnabled() || !comp->MayHearContacts()) continue;
        Collider& other = receiverIsA ? *contact.b : *contact.a;
        switch (beat) {
            case Beat::Enter: comp->OnTriggerEnter(other); break;
            case Beat::Stay: comp->OnTriggerStay(other); break;
            case Beat::Exit: comp->OnTriggerExit(other); break;
        }
        if (!comp->MayHearContacts()) Deafened(comp, receiver);
    }
}

void PhysicsWorld::Deliver(Beat beat, const Contact& contact) {
    for (int side = 0; side < 2; side++) {
        if (!Valid(contact)) return;
        Collider* self = side == 0 ? contact.a : contact.b;
        GameObject* owner = self->gameObject;
        const Component* carrier = self->attachedRigidbody();
        if (!carrier) carrier = self->attachedMover();
        GameObject* carrierObject = carrier && carrier->gameObject != owner ? carrier->gameObject : nullptr;
        if (owner->Alive()) Tell(beat, owner, self->ownListeners, contact, side == 0);
        if (carrierObject && carrierObject->Alive()) Tell(beat, carrierObject, self->carrierListeners, contact, side == 0);
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    if (!(step > 0) || !std::isfinite(step)) {
        Log::Warning("physics: step %g is unusable, skipped", double(step));
        return;
    }
    Integrate(step);
    Sync();
    scratchContacts.clear();
    FindContacts(scratchContacts);
    // The contacts of this step are settled before any call, since a call may change the world.
    previousContacts.swap(contacts);
    contacts.swap(scratchContacts);
    size_t i = 0, j = 0;
    while (i < contacts.size() || j < previousContacts.size()) {
        if (j >= previousContacts.size() || (i < contacts.size() && contacts[i].key < previousContacts[j].key)) {
            Deliver(Beat::Enter, contacts[i++]);
        } else if (i >= contacts.size() || previousContacts[j].key < contacts[i].key) {
            Deliver(Beat::Exit, previousContacts[j++]);  // Deliver checks that both are still there
        } else {
            Deliver(Beat::Stay, contacts[i++]);
            j++;
        }
    }
    previousContacts.clear();
}

bool PhysicsWorld::Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const {
    if (!(s.layerBit & layerMask)) return false;
    if (s.trigger && !includeTriggers) return false;
    return s.collider && s.collider->worldId == s.id && s.collider->isActiveAndEnabled();
}

bool PhysicsWorld::RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir,
                            float& reach) const {
    const float len = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(len) || len < 1e-9f || std::isnan(maxDistance)) {
        Log::Warning("physics: ray cast with an unusable origin, direction or distance, no hits");
        return false;
    }
    if (maxDistance < 0) return false;
    dir = direction / len;
    reach = std::isinf(maxDistance) ? std::numeric_limits<float>::max() : maxDistance;
    return true;
}

bool PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool includeTriggers) {
    glm::vec3 dir;
    float best;
    if (!RayInput(origin, direction, maxDistance, dir, best)) return false;
    SyncIfStale();
    bool found = false;
    grid.Ray(origin, dir, best, [&](uint32_t idx) {
        const Slot& s = slots[idx];
        float t;
        glm::vec3 n;
        if (Accepts(s, layerMask, includeTriggers) && RayShape(s.shape, origin, dir, best, t, n) &&
            (!found || t < best)) {
            found = true;
            best = t;
            hit = {s.collider, origin + dir * t, n, t};
        }
        return best;
    });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RayCastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    glm::vec3 dir;
    float reach;
    if (!RayInput(origin, direction, maxDistance, dir, reach)) return hits;
    SyncIfStale();
    grid.Ray(origin, dir, reach, [&](uint32_t idx) {
        const Slot& s = slots[idx];
        float t;
        glm::vec3 n;
        if (Accepts(s, layerMask, includeTriggers) && RayShape(s.shape, origin, dir, reach, t, n))
            hits.push_back({s.collider, origin + dir * t, n, t});
        return reach;
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlap(const Shape& query, uint32_t layerMask, bool includeTriggers) {
    std::vector<Collider*> out;
    SyncIfStale();
    grid.Query(query.Aabb(), [&](uint32_t idx) {
        const Slot& s = slots[idx];
        if (Accepts(s, layerMask, includeTriggers) && ShapesOverlap(s.shape, query)) out.push_back(s.collider);
    });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   bool includeTriggers) {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Warning("physics: OverlapSphere with an unusable centre or radius %g, nothing found", double(radius));
        return {};
    }
    return Overlap(Shape::Sphere(center, radius), layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask, bool includeTriggers) {
    const float qlen = glm::length(rotation);
    if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(qlen) || qlen < 1e-6f) {
        Log::Warning("physics: OverlapBox with an unusable centre, size or rotation, nothing found");
        return {};
    }
    return Overlap(Shape::Box(center, glm::mat3_cast(rotation / qlen), glm::abs(halfExtents)), layerMask,
                   includeTriggers);
}
