#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& s) : scene(s) {}

void PhysicsWorld::Add(Collider* c) {
    if (c->world == this && c->worldId != 0) return;
    c->world = this;
    c->worldId = nextId++;
    if (nextId == 0) nextId = 1;
    c->worldIndex = colliders.size();
    colliders.push_back(c);
    structureVersion++;
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world != this || c->worldId == 0) return;
    if (c->worldIndex < colliders.size() && colliders[c->worldIndex] == c) {
        colliders[c->worldIndex] = nullptr;
        holes++;
    }
    c->worldId = 0;
    structureVersion++;
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    structureVersion++;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    // A body may go while its own step is running; leave a hole and close it at the next step.
    for (auto& b : bodies)
        if (b == body) b = nullptr;
    structureVersion++;
}

void PhysicsWorld::OnComponentRemoved(Component* c) {
    if (auto* collider = dynamic_cast<Collider*>(c)) Remove(collider);
    if (auto* body = dynamic_cast<Rigidbody*>(c)) Remove(body);
}

size_t PhysicsWorld::ColliderCount() const { return colliders.size() - holes; }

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
    std::erase(bodies, nullptr);
    for (size_t i = 0; i < bodies.size(); i++) {
        Rigidbody* b = bodies[i];
        if (!b || !b->isActiveAndEnabled()) continue;
        Transform& t = b->gameObject->transform;
        if (!b->isKinematic) {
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
    }
}

void PhysicsWorld::Sync() {
    if (holes > 0) {
        std::erase(colliders, nullptr);
        for (size_t i = 0; i < colliders.size(); i++) colliders[i]->worldIndex = i;
        holes = 0;
    }
    slots.clear();
    slotBounds.clear();
    slotReports.clear();
    slots.reserve(colliders.size());
    slotBounds.reserve(colliders.size());
    for (Collider* c : colliders) {
        Slot s;
        s.collider = c;
        s.id = c->worldId;
        s.shape = c->WorldShape();
        s.body = c->attachedRigidbody();
        s.layerBit = LayerBit(c->layer());
        s.trigger = c->isTrigger;
        s.owner = s.body ? static_cast<const Component*>(s.body) : c->attachedMover();
        s.reports = s.owner != nullptr;
        slots.push_back(s);
        slotBounds.push_back(s.shape.Aabb());
        slotReports.push_back(s.reports ? 1 : 0);
    }
    if (!cellSizeChosen) FitCellSize();
    grid.Build(slotBounds);
    syncedVersion = structureVersion;
    syncedFrame = scene.engine ? scene.engine->time.frameCount : 0;
}

void PhysicsWorld::FitCellSize() {
    // Things grow as the game goes on (the shark, the prey it may eat); with a fixed cell each big
    // collider would cover hundreds of cells and the broad phase would walk them all every step.
    // The upper quartile of the sizes, so one sea floor does not make the cells huge for everything else.
    edgeScratch.clear();
    for (const Bounds& b : slotBounds) {
        const float edge = std::max(b.extents.x, std::max(b.extents.y, b.extents.z)) * 2.0f;
        if (std::isfinite(edge)) edgeScratch.push_back(edge);
    }
    float typical = 0;
    if (!edgeScratch.empty()) {
        auto quartile = edgeScratch.begin() + static_cast<long>(edgeScratch.size() * 3 / 4);
        std::nth_element(edgeScratch.begin(), quartile, edgeScratch.end());
        typical = *quartile;
    }
    // Powers of two from 4 m up, so the cell holds still while sizes drift a little.
    float cell = 4.0f;
    while (cell < typical && cell < 256.0f) cell *= 2.0f;
    grid.cellSize = cell;
}

void PhysicsWorld::SyncIfStale() {
    // Only a change of the collider set forces a new picture between steps: a full sync on every
    // frame's query cost more than the steps themselves (the pointer's mover asks each frame).
    if (syncedVersion != structureVersion || syncedFrame < 0) Sync();
}

void PhysicsWorld::SyncTransforms() { Sync(); }

void PhysicsWorld::FindContacts(std::vector<Contact>& current) {
    struct Push {
        uint32_t a, b;
        glm::vec3 normal;
        float depth;
    };
    std::vector<Push> pushes;
    grid.ForEachPair(slotReports, [&](uint32_t i, uint32_t j) {
        const Slot& a = slots[i];
        const Slot& b = slots[j];
        if (a.owner && a.owner == b.owner) return;  // parts of one body never touch each other
        if (a.trigger || b.trigger) {
            if (!a.reports && !b.reports) return;
            if (a.collider->gameObject == b.collider->gameObject) return;
            if (ShapesOverlap(a.shape, b.shape))
                current.push_back({PairKey(a.id, b.id), Handle<Collider>(a.collider), Handle<Collider>(b.collider),
                                   a.id, b.id});
            return;
        }
        const bool aDynamic = a.body && !a.body->isKinematic, bDynamic = b.body && !b.body->isKinematic;
        if (!aDynamic && !bDynamic) return;
        glm::vec3 n;
        float depth = 0;
        if (ShapePenetration(a.shape, b.shape, n, depth) && depth > 0) pushes.push_back({i, j, n, depth});
    });
    // Dynamic bodies leave solid colliders along the shortest way out, sharing it when both move.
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
    std::sort(current.begin(), current.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                  current.end());
}

bool PhysicsWorld::Valid(const Contact& c) const {
    const Collider* a = c.a.Get();
    const Collider* b = c.b.Get();
    return a && b && a->worldId == c.idA && b->worldId == c.idB && a->isActiveAndEnabled() && b->isActiveAndEnabled();
}

void PhysicsWorld::TellObject(Beat beat, GameObject* receiver, const Contact& contact, bool receiverIsA) {
    const size_t count = receiver->Components().size();
    for (size_t i = 0; i < count && i < receiver->Components().size(); i++) {
        if (!Valid(contact) || !receiver->Alive()) return;
        Component* comp = receiver->Components()[i].get();
        if (!comp->Alive() || !comp->isActiveAndEnabled()) continue;
        Collider& other = *(receiverIsA ? contact.b.Get() : contact.a.Get());
        switch (beat) {
            case Beat::Enter: comp->OnTriggerEnter(other); break;
            case Beat::Stay: comp->OnTriggerStay(other); break;
            case Beat::Exit: comp->OnTriggerExit(other); break;
        }
    }
}

void PhysicsWorld::Deliver(Beat beat, const Contact& contact) {
    for (int side = 0; side < 2; side++) {
        if (!Valid(contact)) return;
        Collider* self = side == 0 ? contact.a.Get() : contact.b.Get();
        Handle<GameObject> owner(self->gameObject);
        const Component* mover = self->attachedRigidbody();
        if (!mover) mover = self->attachedMover();
        Handle<GameObject> bodyOwner(mover && mover->gameObject != self->gameObject ? mover->gameObject : nullptr);
        if (GameObject* o = owner.Get()) TellObject(beat, o, contact, side == 0);
        if (GameObject* o = bodyOwner.Get()) TellObject(beat, o, contact, side == 0);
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
    std::vector<Contact> previous = std::move(contacts);
    contacts = std::move(scratchContacts);
    scratchContacts.clear();
    size_t i = 0, j = 0;
    while (i < contacts.size() || j < previous.size()) {
        if (j >= previous.size() || (i < contacts.size() && contacts[i].key < previous[j].key)) {
            Deliver(Beat::Enter, contacts[i++]);
        } else if (i >= contacts.size() || previous[j].key < contacts[i].key) {
            Deliver(Beat::Exit, previous[j++]);  // Deliver checks that both are still there
        } else {
            Deliver(Beat::Stay, contacts[i++]);
            j++;
        }
    }
    scratchContacts = std::move(previous);
}

bool PhysicsWorld::Accepts(const Slot& s, uint32_t layerMask, bool includeTriggers) const {
    if (!(s.layerBit & layerMask)) return false;
    if (s.trigger && !includeTriggers) return false;
    return s.collider->worldId == s.id && s.collider->isActiveAndEnabled();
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

bool PhysicsWorld::ResolveMover(CharacterMover& mover) {
    SyncIfStale();
    bool pushedUp = false;
    Rigidbody* ownBody = mover.attachedRigidbody();
    for (int pass = 0; pass < 4; pass++) {
        const Shape self = mover.WorldShape();
        glm::vec3 total(0);
        bool any = false;
        grid.Query(self.Aabb(), [&](uint32_t idx) {
            const Slot& s = slots[idx];
            if (s.trigger || s.collider == &mover || s.collider->gameObject == mover.gameObject) return;
            if (s.owner == &mover || (ownBody && s.body == ownBody)) return;
            if (s.collider->worldId != s.id || !s.collider->isActiveAndEnabled()) return;
            glm::vec3 n;
            float depth = 0;
            const Shape moved = [&] {
                Shape m = self;
                m.p0 += total;
                m.p1 += total;
                m.center += total;
                return m;
            }();
            if (ShapePenetration(moved, s.shape, n, depth) && depth > 0) {
                total += n * depth;
                any = true;
                if (n.y > 0.7f) pushedUp = true;
            }
        });
        if (!any) break;
        mover.gameObject->transform.Translate(total);
    }
    return pushedUp;
}
