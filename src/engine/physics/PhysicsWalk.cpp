// The character mover's walk: hops toward where it was sent, pushed out of the solids it meets.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/PhysicsState.h"

using namespace physics_detail;

bool PhysicsWorld::State::Blocks(const Slot& s, const CharacterMover& mover, const Rigidbody* ownBody) const {
    if (!s.collider || s.trigger || s.collider == &mover || s.object == mover.gameObject) return false;
    if (s.owner == &mover || (ownBody && s.body == ownBody)) return false;
    return s.collider->worldId == s.id && s.collider->isActiveAndEnabled();
}

bool PhysicsWorld::State::Resolve(CharacterMover& mover) {
    // Up to four passes: each adds up the ways out of every solid the mover is in, then moves it.
    SyncForWalk();
    bool pushedUp = false;
    const Rigidbody* ownBody = mover.attachedRigidbody();
    for (int pass = 0; pass < 4; pass++) {
        Shape self = mover.WorldShape();
        glm::vec3 total(0);
        bool any = false;
        grid.Query(self.Aabb(), [&](uint32_t idx) {
            const Slot& s = slots[idx];
            if (!Blocks(s, mover, ownBody)) return;
            glm::vec3 n;
            float depth = 0;
            if (ShapePenetration(self, s.shape, n, depth) && depth > 0) {
                // The next solid meets the mover where the pushes so far have taken it.
                self.p0 += n * depth;
                self.p1 += n * depth;
                self.center += n * depth;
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

bool PhysicsWorld::State::SolidsAlong(const CharacterMover& mover, const Bounds& from, const glm::vec3& walk,
                                       std::vector<uint32_t>& near) {
    // The box `from` sweeps over the walk, with room for the rounding of the hops' sums.
    near.clear();
    const glm::vec3 c = glm::abs(from.center);
    const float slack = 1e-3f + 1e-4f * (std::max(c.x, std::max(c.y, c.z)) + glm::length(walk) + from.extents.x +
                                          from.extents.y + from.extents.z);
    const glm::vec3 lo = glm::min(from.min(), from.min() + walk) - glm::vec3(slack);
    const glm::vec3 hi = glm::max(from.max(), from.max() + walk) + glm::vec3(slack);
    if (!Finite(lo) || !Finite(hi)) return false;
    const Rigidbody* ownBody = mover.attachedRigidbody();
    grid.Query(Bounds::FromMinMax(lo, hi), [&](uint32_t idx) {
        if (Blocks(slots[idx], mover, ownBody)) near.push_back(idx);
    });
    return true;
}

bool PhysicsWorld::ResolveMover(CharacterMover& mover) { return state->Resolve(mover); }

bool PhysicsWorld::WalkMover(CharacterMover& mover, const glm::vec3& delta) {
    State& w = *state;
    Transform& t = mover.gameObject->transform;
    const Shape start = mover.WorldShape();
    // Steps no longer than half the radius, so a fast mover cannot skip through a thin wall.
    const float stride = std::max(start.radius * 0.5f, 0.01f);
    const int steps = std::clamp(int(std::ceil(glm::length(delta) / stride)), 1, 64);
    const glm::vec3 hop = delta / float(steps);
    bool pushedUp = false;
    // While no resolve has pushed the mover it keeps to the straight line, inside the box around the
    // whole walk: a hop whose box meets none of the solids found in that box once cannot be pushed,
    // so its resolve (which would find nothing) is skipped.
    bool straight = true;
    std::vector<uint32_t>& near = w.walkSolids;
    for (int k = 0; k < steps; k++) {
        t.Translate(hop);
        if (k == 0) {
            // The picture the resolves take sees the first hop, as a resolve of that hop would.
            w.SyncForWalk();
            straight = w.SolidsAlong(mover, start.Aabb(), hop * float(steps), near);
        }
        if (straight && near.empty()) continue;
        if (straight) {
            const Bounds box = mover.WorldShape().Aabb();
            bool meets = false;
            for (uint32_t idx : near) meets = meets || w.grid.EntryBounds(idx).Intersects(box);
            if (!meets) continue;
        }
        const glm::vec3 before = t.localPosition();
        if (w.Resolve(mover)) pushedUp = true;
        if (before != t.localPosition()) straight = false;
    }
    return pushedUp;
}
