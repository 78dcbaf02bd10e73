#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Scene& scene) : state(std::make_unique<State>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider* c) {
    State& w = *state;
    if (c->world == this && c->worldId != 0) return;
    c->world = this;
    c->worldId = w.nextId++;
    if (w.nextId == 0) w.nextId = 1;
    c->worldIndex = w.slots.size();
    State::Slot s;
    s.collider = c;
    s.object = c->gameObject;
    s.id = c->worldId;
    s.isMover = dynamic_cast<CharacterMover*>(c) != nullptr;
    const bool isMover = s.isMover;
    w.slots.push_back(std::move(s));
    w.flags.push_back(0);
    w.UpdateEverySync(uint32_t(w.slots.size() - 1));
    // Its body is looked up afresh: the one it had when it was last enabled may be gone.
    c->cachedVersion = ~uint64_t(0);
    if (isMover) {
        w.movers++;
        w.NoteBodyChange(c->gameObject, w.FollowedBy(c->gameObject));
    }
    w.edgesChanged = true;
    w.structureVersion++;
}

void PhysicsWorld::Remove(Collider* c) {
    State& w = *state;
    if (c->world != this || c->worldId == 0) return;
    const size_t i = c->worldIndex;
    if (i < w.slots.size() && w.slots[i].collider == c) {
        // Nothing of its object is read here: this may run while the object is being freed.
        State::Slot& s = w.slots[i];
        if (s.isMover) {
            w.movers--;
            w.NoteBodyChange(s.object, s.chain.empty() ? State::kNone : s.chain[0].follow);
        }
        for (const State::Link& link : s.chain) w.Unfollow(link);
        if (s.sizeClass != SpatialGrid::kNoSize) w.sizeCounts[s.sizeClass]--;
        s = State::Slot{};
        w.grid.Erase(uint32_t(i));
        w.holes++;
    }
    // Its contacts end here: no exit, and nothing reads the collider again.
    for (std::vector<State::Contact>* list : {&w.contacts, &w.previousContacts})
        for (State::Contact& k : *list) {
            if (k.a == c) k.a = nullptr;
            if (k.b == c) k.b = nullptr;
        }
    std::erase(w.formChanged, c);
    c->worldId = 0;
    w.edgesChanged = true;
    w.structureVersion++;
}

void PhysicsWorld::FormChanged(Collider* c) {
    if (c->worldId != 0) state->formChanged.push_back(c);
}

void PhysicsWorld::Add(Rigidbody* body) {
    State& w = *state;
    if (body->world != this || body->worldIndex >= w.bodies.size() || w.bodies[body->worldIndex] != body) {
        body->world = this;
        body->worldIndex = uint32_t(w.bodies.size());
        w.bodies.push_back(body);
    }
    w.NoteBodyChange(body->gameObject, w.FollowedBy(body->gameObject));
    w.structureVersion++;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    State& w = *state;
    // A body may go while its own step is running; leave a hole, closed when there are many.
    if (body->world == this && body->worldIndex < w.bodies.size() && w.bodies[body->worldIndex] == body) {
        w.bodies[body->worldIndex] = nullptr;
        w.bodyHoles++;
        body->worldIndex = ~0u;
    }
    w.NoteBodyChange(body->gameObject, w.FollowedBy(body->gameObject));
    w.structureVersion++;
}

uint64_t PhysicsWorld::BodyVersion() const { return state->bodyVersion; }

void PhysicsWorld::State::NoteBodyChange(const GameObject* o, uint32_t follow) {
    // Its entry (when some chain holds it) is where the sync looks for the colliders it carries.
    bodyVersion++;
    bodyNotes.push_back({o, follow});
}

void PhysicsWorld::State::CompactBodies() {
    // The bodies keep their order.
    uint32_t kept = 0;
    for (Rigidbody* b : bodies) {
        if (!b) continue;
        b->worldIndex = kept;
        bodies[kept++] = b;
    }
    bodies.resize(kept);
    bodyHoles = 0;
}

void PhysicsWorld::OnComponentRemoved(Component* c) {
    if (auto* collider = dynamic_cast<Collider*>(c)) {
        Remove(collider);
    } else if (auto* body = dynamic_cast<Rigidbody*>(c)) {
        Remove(body);
    } else if (const GameObject* o = c->gameObject) {
        // A listener going: the lists that hold it are made again before anyone is told anything.
        // Only objects that carry a collider or a body can hold such lists; an object removed
        // whole has already lost its colliders, and its children theirs.
        if (o->GetComponent<Collider>() || o->GetComponent<Rigidbody>()) state->NoteHearingChange(o);
    }
}

void PhysicsWorld::OnComponentAdded(Component* c) {
    // Colliders and bodies are placed when they enable; a component that cannot hear changes nobody's
    // hearing, and only an object with a collider or a body has anyone to hear through.
    const GameObject* o = c->gameObject;
    if (!o || !c->MayHearContacts()) return;
    if (dynamic_cast<Collider*>(c) || dynamic_cast<Rigidbody*>(c)) return;
    if (o->GetComponent<Collider>() || o->GetComponent<Rigidbody>()) state->NoteHearingChange(o);
}

void PhysicsWorld::OnObjectRemoved(GameObject* o) {
    // Its colliders and its children's have gone already, and with them every chain that held it.
    const uint32_t f = state->FollowedBy(o);
    if (f == State::kNone) return;
    state->follows[f].object = nullptr;
    state->follows[f].life.reset();
}

size_t PhysicsWorld::ColliderCount() const { return state->slots.size() - state->holes; }
size_t PhysicsWorld::ContactCount() const { return state->contacts.size(); }
size_t PhysicsWorld::ChangedLastStep() const { return state->changedLastStep; }

void PhysicsWorld::SetCellSize(float metres) {
    State& w = *state;
    if (!(metres > 0.01f) || !std::isfinite(metres)) {
        Log::Warning("physics: cell size %g is unusable, keeping %g", double(metres), double(w.grid.cellSize));
        return;
    }
    w.grid.cellSize = metres;
    w.cellSizeChosen = true;
    w.syncedVersion = 0;
}

void PhysicsWorld::State::Integrate(float step) {
    if (bodyHoles > 16 && bodyHoles * 4 > bodies.size()) CompactBodies();
    // By index: a body may leave (a hole) or come (at the end, stepped from the next step) meanwhile.
    const size_t count = bodies.size();
    for (size_t i = 0; i < count; i++) {
        Rigidbody* b = bodies[i];
        if (!b || !b->isActiveAndEnabled()) continue;
        Transform& t = b->gameObject->transform;
        if (!b->isKinematic) {
            const glm::vec3 accel = b->pendingAcceleration + (b->useGravity ? world.gravity : glm::vec3(0));
            b->velocity += accel * step;
            if (b->drag > 0) b->velocity /= 1.0f + b->drag * step;
            if (b->angularDrag > 0) b->angularVelocity /= 1.0f + b->angularDrag * step;
            if (!Finite(b->velocity)) {
                Log::Warning("rigidbody on '%s': velocity went bad, stopping it", b->gameObject->name.c_str());
                b->velocity = glm::vec3(0);
            }
            // A dynamic body is placed every step, so its object is listed and the sync looks at it.
            if (!b->hasTargetPosition) t.SetPosition(t.position() + b->velocity * step);
            const float spin = glm::length(b->angularVelocity);
            if (spin > 1e-9f && std::isfinite(spin) && !b->hasTargetRotation)
                t.SetRotation(glm::normalize(glm::angleAxis(spin * step, b->angularVelocity / spin) * t.rotation()));
        }
        // Written only when it holds something, so a resting body is only read.
        if (b->pendingAcceleration != glm::vec3(0)) b->pendingAcceleration = glm::vec3(0);
        if (b->hasTargetPosition) t.SetPosition(b->targetPosition);
        if (b->hasTargetRotation) t.SetRotation(b->targetRotation);
        if (b->hasTargetPosition || b->hasTargetRotation) b->hasTargetPosition = b->hasTargetRotation = false;
    }
}

void PhysicsWorld::PhysicsStep(float step) {
    if (!(step > 0) || !std::isfinite(step)) {
        Log::Warning("physics: step %g is unusable, skipped", double(step));
        return;
    }
    State& w = *state;
    w.Integrate(step);
    w.Sync();
    std::vector<State::Contact> current;
    current.reserve(w.contacts.size());
    w.FindContacts(current);
    w.ApplyPushes();
    // The contacts of this step are settled before any call, since a call may change the world.
    w.previousContacts.swap(w.contacts);
    w.contacts.swap(current);
    w.DeliverContacts();
    w.previousContacts.clear();
}

void PhysicsWorld::SyncTransforms() { state->Sync(); }

// Queries.

bool PhysicsWorld::State::Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const {
    if (!(s.layerBit & layerMask)) return false;
    if (s.trigger && !includeTriggers) return false;
    return s.collider && s.collider->worldId == s.id && s.collider->isActiveAndEnabled();
}

namespace {
// A ray's unit direction and how far to look; false (with a warning for bad input) for no hits.
bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& dir, float& reach) {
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
}  // namespace

bool PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool includeTriggers) {
    State& w = *state;
    glm::vec3 dir;
    float best;
    if (!RayInput(origin, direction, maxDistance, dir, best)) return false;
    w.SyncIfStale();
    bool found = false;
    w.grid.Ray(origin, dir, best, [&](uint32_t idx) {
        const State::Slot& s = w.slots[idx];
        float t;
        glm::vec3 n;
        if (w.Accepts(s, layerMask, includeTriggers) && RayShape(s.shape, origin, dir, best, t, n) &&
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
    State& w = *state;
    std::vector<RaycastHit> hits;
    glm::vec3 dir;
    float reach;
    if (!RayInput(origin, direction, maxDistance, dir, reach)) return hits;
    w.SyncIfStale();
    w.grid.Ray(origin, dir, reach, [&](uint32_t idx) {
        const State::Slot& s = w.slots[idx];
        float t;
        glm::vec3 n;
        if (w.Accepts(s, layerMask, includeTriggers) && RayShape(s.shape, origin, dir, reach, t, n))
            hits.push_back({s.collider, origin + dir * t, n, t});
        return reach;
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::State::Overlap(const Shape& query, uint32_t layerMask, bool includeTriggers) {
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
    return state->Overlap(Shape::Sphere(center, radius), layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t layerMask, bool includeTriggers) {
    const float qlen = glm::length(rotation);
    if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(qlen) || qlen < 1e-6f) {
        Log::Warning("physics: OverlapBox with an unusable centre, size or rotation, nothing found");
        return {};
    }
    return state->Overlap(Shape::Box(center, glm::mat3_cast(rotation / qlen), glm::abs(halfExtents)), layerMask,
                          includeTriggers);
}
