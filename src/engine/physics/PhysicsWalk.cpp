#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/CharacterMover.h"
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

void PhysicsWorld::BeginWalk(const CharacterMover& mover, Walker& w) const {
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
    Shape shape = w.shape;
    Slide(shape, w.slide, origin);
    return shape;
}

bool PhysicsWorld::ResolveMover(CharacterMover& mover) {
    Walker w;
    BeginWalk(mover, w);
    return Resolve(mover, w);
}

bool PhysicsWorld::Resolve(CharacterMover& mover, const Walker& w) {
    SyncIfStale();
    bool pushedUp = false;
    Rigidbody* ownBody = mover.attachedRigidbody();
    for (int pass = 0; pass < 4; pass++) {
        const Shape self = WalkerShape(mover, w);
        glm::vec3 total(0);
        bool any = false;
        grid.Query(self.Aabb(), [&](uint32_t idx) {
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
        });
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
    Walker w;
    BeginWalk(mover, w);
    // Steps no longer than half the radius, so a fast mover cannot skip through a thin wall.
    const Shape& start = w.shape;
    const float stride = std::max(start.radius * 0.5f, 0.01f);
    const int steps = std::clamp(int(std::ceil(glm::length(delta) / stride)), 1, 64);
    const glm::vec3 hop = delta / float(steps);
    for (int k = 0; k < steps; k++) {
        Translate(t, hop);
        if (k == 0) {
            SyncIfStale();
            const Bounds from = start.Aabb();
            const glm::vec3 walk = hop * float(steps);
            const glm::vec3 c = glm::abs(from.center);
            const float slack = 1e-3f + 1e-4f * (std::max(c.x, std::max(c.y, c.z)) + glm::length(walk) + from.extents.x +
                                                  from.extents.y + from.extents.z);
            const glm::vec3 lo = glm::min(from.min(), from.min() + walk) - glm::vec3(slack);
            const glm::vec3 hi = glm::max(from.max(), from.max() + walk) + glm::vec3(slack);
            candidates.clear();
            if (Finite(lo) && Finite(hi)) {
                const Rigidbody* ownBody = mover.attachedRigidbody();
                grid.Query(Bounds::FromMinMax(lo, hi), [&](uint32_t idx) {
                    if (Blocks(slots[idx], mover, ownBody)) candidates.push_back(idx);
                });
            } else {
                straight = false;
            }
        }
        if (straight) {
            // Only a candidate whose box meets the mover's can push it: with none, resolving does
            // nothing; with one that it does not go into, resolving would look at that one alone and
            // leave the mover where it is.
            if (candidates.empty()) continue;
            const Shape self = WalkerShape(mover, w);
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
        const glm::vec3 before = t.localPosition();
        if (Resolve(mover, w)) pushedUp = true;
        if (!Same(before, t.localPosition())) straight = false;
    }
    return pushedUp;
}
