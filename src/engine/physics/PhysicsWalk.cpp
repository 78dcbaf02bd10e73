#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/CharacterMover.h"
#include "engine/core/SameBits.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

// The character mover's walk: hops toward where it was sent, pushed out of the solids it meets.

using namespace physics_detail;

bool PhysicsWorld::Blocks(const Slot& s, const CharacterMover& mover, const Rigidbody* ownBody) const {
    if (s.trigger || s.collider == &mover || s.collider->gameObject == mover.gameObject) return false;
    if (s.owner == &mover || (ownBody && s.body == ownBody)) return false;
    return s.collider->worldId == s.id && s.collider->isActiveAndEnabled();
}

void PhysicsWorld::MakeWalker(const CharacterMover& mover, Walker& w) const {
    // The same products WorldShape makes, kept so each later form is a slide of this one.
    const Transform& t = mover.gameObject->transform;
    w.transform = &t;
    w.up = t.parent();
    Collider::Placement place;
    if (w.up) {
        w.parentWorld = w.up->transform.LocalToWorld();
        place = Collider::PlacementOf(w.parentWorld * t.LocalMatrix());
    } else {
        place = Collider::PlacementOf(t.LocalMatrix());
    }
    w.shape = mover.FormAt(place, w.slide);
}

const PhysicsWorld::Walker& PhysicsWorld::BeginWalk(const CharacterMover& mover) {
    const Transform& t = mover.gameObject->transform;
    if (t.parent()) {
        MakeWalker(mover, otherWalker);
        return otherWalker;
    }
    // At the root the placement's origin is the position itself and the rest of it comes from the turn
    // and the scale alone: with those and the form as the last walk found them, that walk's form only
    // slides to where this one begins. The steering pointer walks every frame and never turns.
    const WalkKey key{t.localRotation(), t.localScale(), mover.center(), mover.radius(), mover.height()};
    Walker& w = lastWalk.walker;
    if (lastWalk.kept && SameBits(key, lastWalk.key)) {
        // Slide's sums for the capsule a mover's form always is.
        w.transform = &t;
        const glm::vec3 c = t.localPosition() + w.slide.offset;
        w.shape.p0 = c - w.slide.reach;
        w.shape.p1 = c + w.slide.reach;
        w.shape.center = (w.shape.p0 + w.shape.p1) * 0.5f;
        return w;
    }
    MakeWalker(mover, w);
    // A form FormAt cannot use warns when it is made, so only a usable one is kept.
    const float r = mover.radius(), h = mover.height();
    lastWalk.kept = std::isfinite(r) && std::isfinite(h) && r > 0 && h >= 0;
    lastWalk.key = key;
    return w;
}

const Rigidbody* PhysicsWorld::OwnBody(const CharacterMover& mover) const {
    // attachedRigidbody's own keeping, looked at here first: the walk asks every frame.
    if (mover.world == this && mover.cachedVersion == bodyVersion) return mover.cachedBody;
    return mover.attachedRigidbody();
}

Shape PhysicsWorld::WalkerShapeAt(const Walker& w, const glm::vec3& origin) const {
    Shape shape = w.shape;
    Slide(shape, w.slide, origin);
    return shape;
}

Shape PhysicsWorld::WalkerShape(const CharacterMover& mover, const Walker& w) const {
    // Bit for bit the mover's WorldShape, as long as nothing but its local position changed.
    const Transform& t = *w.transform;
    if (t.parent() != w.up) return mover.WorldShape();
    glm::vec3 origin = t.localPosition();
    if (w.up) {
        const glm::mat4& m = w.parentWorld;
        const glm::vec4 b(t.localPosition(), 1.0f);
        origin = glm::vec3(m[0] * b[0] + m[1] * b[1] + m[2] * b[2] + m[3] * b[3]);
    }
    return WalkerShapeAt(w, origin);
}

bool PhysicsWorld::ResolveMover(CharacterMover& mover) {
    // Made from the mover as it stands, not slid from the last walk: this is the plain way the walk's
    // shortcuts are measured against.
    Walker w;
    MakeWalker(mover, w);
    return Resolve(mover, w);
}

bool PhysicsWorld::Resolve(CharacterMover& mover, const Walker& w, bool fewSolids) {
    SyncForWalk(mover);
    bool pushedUp = false;
    const Rigidbody* ownBody = OwnBody(mover);
    for (int pass = 0; pass < 4; pass++) {
        const Shape self = WalkerShape(mover, w);
        glm::vec3 total(0);
        bool any = false;
        const auto meet = [&](uint32_t idx) {
            const Slot& s = slots[idx];
            if (!Blocks(s, mover, ownBody)) return;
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
        };
        const Bounds box = self.Aabb();
        if (fewSolids) {
            for (const Collider* c : solids) {
                const uint32_t idx = uint32_t(c->worldIndex);
                if (slots[idx].placed && grid.Has(idx) && grid.EntryBounds(idx).Intersects(box)) meet(idx);
            }
        } else {
            grid.Query(box, meet);
        }
        if (!any) break;
        Translate(mover.gameObject->transform, total);
    }
    return pushedUp;
}

bool PhysicsWorld::WalkMover(CharacterMover& mover, const glm::vec3& delta) {
    // The solids near the whole walk are found once. With none, no hop can meet one; with one, a hop
    // whose box misses it cannot either. Either way the mover goes exactly where ResolveMover would
    // leave it. Once anything pushes it (it leaves the straight line) each hop is resolved in full.
    Transform& t = mover.gameObject->transform;
    bool pushedUp = false;
    bool straight = true;
    bool fewSolids = false;
    const Walker& w = BeginWalk(mover);
    // Steps no longer than half the radius, so a fast mover cannot skip through a thin wall.
    const Shape& start = w.shape;
    const float stride = std::max(start.radius * 0.5f, 0.01f);
    const int steps = std::clamp(int(std::ceil(glm::length(delta) / stride)), 1, 64);
    const glm::vec3 hop = delta / float(steps);
    // At the root a hop is the one sum SetLocalPosition(localPosition() + hop) makes. While nothing
    // reads the transform (a straight run between resolves) the hops are summed here, hop by hop as
    // the writes would, and written once: `at` is then ahead of the transform when `ahead` is set.
    const bool atRoot = !w.up;
    bool local = false, ahead = false;
    glm::vec3 at(0);
    for (int k = 0; k < steps; k++) {
        if (local) {
            at += hop;
            ahead = true;
        } else {
            Translate(t, hop);
        }
        if (k == 0) {
            // The sync sees the first hop taken, as it always has.
            if (syncedVersion != structureVersion || syncedFrame < 0) SyncForWalk(mover);
            const Bounds from = start.Aabb();
            const glm::vec3 walk = hop * float(steps);
            const glm::vec3 c = glm::abs(from.center);
            const float slack = 1e-3f + 1e-4f * (std::max(c.x, std::max(c.y, c.z)) + glm::length(walk) + from.extents.x +
                                                  from.extents.y + from.extents.z);
            const glm::vec3 lo = glm::min(from.min(), from.min() + walk) - glm::vec3(slack);
            const glm::vec3 hi = glm::max(from.max(), from.max() + walk) + glm::vec3(slack);
            candidates.clear();
            if (Finite(lo) && Finite(hi)) {
                // The solids whose boxes meet the walk's: what the grid gives for the box, of the few
                // solids, in another order (which only counts where a resolve adds up two pushes).
                // Nothing changes the world during the walk, so the count of solids that can block
                // the mover at all holds for its resolves too: with one at most, they need no grid.
                const Bounds box = Bounds::FromMinMax(lo, hi);
                const Rigidbody* ownBody = OwnBody(mover);
                int blocking = 0;
                for (const Collider* c : solids) {
                    const uint32_t idx = uint32_t(c->worldIndex);
                    const Slot& s = slots[idx];
                    if (!s.placed || !grid.Has(idx) || !Blocks(s, mover, ownBody)) continue;
                    blocking++;
                    if (grid.EntryBounds(idx).Intersects(box)) candidates.push_back(idx);
                }
                fewSolids = blocking <= 1;
            } else {
                straight = false;
            }
            if (straight && atRoot) {
                local = true;
                at = t.localPosition();
                // Nothing to meet (the open sea, most of the time): the rest of the walk is its sums alone.
                if (candidates.empty()) {
                    // Four hops a turn: each sum still follows the one before, as the writes would.
                    int rest = steps - 1 - k;
                    for (; rest >= 4; rest -= 4) {
                        at += hop;
                        at += hop;
                        at += hop;
                        at += hop;
                    }
                    for (; rest > 0; rest--) at += hop;
                    if (steps > 1) t.SetLocalPosition(at);
                    return false;
                }
            }
        }
        if (straight) {
            // Only a candidate whose box meets the mover's can push it: with none, resolving does
            // nothing; with one that it does not go into, resolving would look at that one alone and
            // leave the mover where it is.
            if (candidates.empty()) continue;
            const Shape self = local ? WalkerShapeAt(w, at) : WalkerShape(mover, w);
            const Bounds box = self.Aabb();
            uint32_t near = 0, nearest = 0;
            for (uint32_t c : candidates)
                if (grid.EntryBounds(c).Intersects(box)) {
                    near++;
                    nearest = c;
                }
            if (near == 0) continue;
            glm::vec3 n;
            float depth = 0;
            if (near == 1 && !(ShapePenetration(self, slots[nearest].shape, n, depth) && depth > 0)) continue;
        }
        // Resolving reads the transform: it takes the hops summed so far.
        if (ahead) t.SetLocalPosition(at);
        ahead = false;
        const glm::vec3 before = t.localPosition();
        if (Resolve(mover, w, fewSolids)) pushedUp = true;
        if (!SameBits(before, t.localPosition())) straight = false;
        local = straight && atRoot;
        if (local) at = t.localPosition();
    }
    if (ahead) t.SetLocalPosition(at);
    return pushedUp;
}
