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
    SyncIfStale();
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

bool PhysicsWorld::ResolveMover(CharacterMover& mover) { return state->Resolve(mover); }

bool PhysicsWorld::WalkMover(CharacterMover& mover, const glm::vec3& delta) {
    // Steps no longer than half the radius, so a fast mover cannot skip through a thin wall.
    const float stride = std::max(mover.WorldShape().radius * 0.5f, 0.01f);
    const int steps = std::clamp(int(std::ceil(glm::length(delta) / stride)), 1, 64);
    const glm::vec3 hop = delta / float(steps);
    bool pushedUp = false;
    for (int k = 0; k < steps; k++) {
        mover.gameObject->transform.Translate(hop);
        if (state->Resolve(mover)) pushedUp = true;
    }
    return pushedUp;
}
