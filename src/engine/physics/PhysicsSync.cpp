// Change tracking: which colliders a sync looks at again, and their forms, bodies and cells.
// The world follows every object on a collider's chain (its own object and each parent) through
// Transform::Follow, so the scene lists the ones that move; a sync looks at the colliders below
// those, at the ones whose setters spoke, and at the few looked at every time (UpdateEverySync).
#include <algorithm>

#include "engine/core/SameBits.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

void PhysicsWorld::State::SyncIfStale() {
    // Only a change of the collider set forces a new picture between steps, so a query's answer
    // does not depend on how often something asks.
    if (syncedVersion != structureVersion || !synced) Sync();
}

void PhysicsWorld::State::Sync() {
    if (holes > 16 && holes * 4 > slots.size()) Compact();
    Gather();
    changed.clear();
    for (size_t k = 0; k < recheck.size(); k++) {
        // The colliders and their objects lie all over memory: ask for a slot eight on early, and for
        // what it points to once it has come, four on.
        if (k + 8 < recheck.size()) __builtin_prefetch(&slots[recheck[k + 8]]);
        if (k + 4 < recheck.size()) {
            const Slot& ahead = slots[recheck[k + 4]];
            __builtin_prefetch(ahead.collider);
            __builtin_prefetch(&ahead.object->transform);
            __builtin_prefetch(ahead.chain.data());
            if (ahead.body) __builtin_prefetch(ahead.body);
        }
        const uint32_t i = recheck[k];
        SyncSlot(i, marks[i]);
    }
    bodyNotes.clear();
    hearingNotes.clear();
    if (!cellSizeChosen && edgesChanged) FitCellSize();
    edgesChanged = false;
    if (grid.cellSize != gridCell) {
        // New cells: every entry is placed again, and which pairs count as large changes with them.
        grid.Refit();
        gridCell = grid.cellSize;
        for (uint32_t i = 0; i < slots.size(); i++)
            if (slots[i].collider) MarkPending(i);
    }
    for (uint32_t i : changed) grid.Set(i, slots[i].bounds);
    changedLastStep = changed.size();
    syncedVersion = structureVersion;
    synced = true;
}

void PhysicsWorld::State::SyncForWalk() {
    // A walk meets solids alone, so where SyncIfStale would sync every collider that moved since the
    // step, this syncs only what a walk can meet: the solids, the colliders not yet placed and those
    // whose setters spoke (a trigger may have turned solid), each just as a full sync would now. The
    // scene's list of moved objects and the notes of bodies and listeners stay for the next full sync,
    // which finds these as they stand. Later walks take this picture until the colliders change again.
    if (!synced || grid.cellSize != gridCell) {
        Sync();  // the first picture, or new cells to place everything in
        return;
    }
    if (syncedVersion == structureVersion || walkedVersion == structureVersion) return;
    walkedVersion = structureVersion;
    marks.assign(slots.size(), 0);
    size_t kept = 0;
    for (uint32_t i : solidSlots) {
        Slot& s = slots[i];
        s.inSolids = s.collider && !s.trigger;
        if (!s.inSolids) continue;
        solidSlots[kept++] = i;
        marks[i] = kLook;
    }
    solidSlots.resize(kept);
    for (uint32_t i : everySyncList)
        if (slots[i].collider && !slots[i].placed) marks[i] = kLook;
    MarkTold();
    MarkNotes(true);
    ListMarked();
    changed.clear();
    for (uint32_t i : recheck) SyncSlot(i, marks[i]);
    // The grid's order of entries depends on its cells, so when new colliders make a full sync pick
    // other cells, the walk takes that sync's picture instead.
    const float cell = grid.cellSize;
    if (!cellSizeChosen && edgesChanged) FitCellSize();
    if (grid.cellSize != cell) {
        // The colliders this walk placed count as placed from now on, so the full sync remakes
        // none of them that stands still: they go into the grid here, or a still one never would.
        for (uint32_t i : changed) grid.Set(i, slots[i].bounds);
        Sync();
        return;
    }
    for (uint32_t i : changed) grid.Set(i, slots[i].bounds);
}

void PhysicsWorld::State::Gather() {
    marks.assign(slots.size(), 0);
    scene.TakeMoved(movedObjects);
    // What moved, and where a body or a listener came or went: the colliders on chains through those.
    for (GameObject* o : movedObjects)
        if (const uint32_t f = FollowedBy(o); f != kNone) MarkFollowed(f, kLook);
    MarkNotes(false);
    MarkTold();
    formChanged.clear();
    // The list holds every slot looked at every time; those that left or calmed leave it here.
    size_t kept = 0;
    for (uint32_t i : everySyncList) {
        Slot& s = slots[i];
        if (!s.collider || !s.everySync) {
            s.listed = false;
            continue;
        }
        everySyncList[kept++] = i;
        marks[i] |= kLook;
    }
    everySyncList.resize(kept);
    ListMarked();
}

void PhysicsWorld::State::MarkFollowed(uint32_t follow, uint8_t mark) {
    if (follow >= follows.size()) return;
    for (uint32_t i : follows[follow].slots) marks[i] |= mark;
}

void PhysicsWorld::State::MarkNotes(bool onlyMarked) {
    // The colliders whose chains hold an object where a body or a mover came or went look theirs up
    // again; those heard through an object where a listener came or went list theirs again. A note's
    // entry may since follow another object: that only looks again at colliders that lose nothing
    // by it. With `onlyMarked` (a walk) only colliders already marked take the notes.
    auto mark = [&](uint32_t i, uint8_t what) {
        if (!onlyMarked || marks[i]) marks[i] |= uint8_t(kLook | what);
    };
    bool unfollowed = false;
    for (const Note& n : bodyNotes) {
        unfollowed = unfollowed || n.follow == kNone;
        if (n.follow < follows.size())
            for (uint32_t i : follows[n.follow].slots) mark(i, kBodies);
    }
    for (const Note& n : hearingNotes) {
        unfollowed = unfollowed || n.follow == kNone;
        if (n.follow < follows.size())
            for (uint32_t i : follows[n.follow].slots)
                mark(i, slots[i].object == n.object || slots[i].carrier == n.object ? kHear : 0);
    }
    if (!unfollowed) return;
    // An object no entry follows can only be on a placed chain that holds such objects (one through
    // another scene's); those chains are looked at in every sync, so only they are compared with it.
    // One not placed yet looks everything up anyway.
    for (uint32_t i : everySyncList) {
        const Slot& s = slots[i];
        if (!s.collider || !s.placed ||
            std::none_of(s.chain.begin(), s.chain.end(), [](const Link& l) { return l.follow == kNone; }))
            continue;
        for (const Note& n : bodyNotes)
            if (n.follow == kNone && std::any_of(s.chain.begin(), s.chain.end(), [&](const Link& l) { return l.object == n.object; }))
                mark(i, kBodies);
        for (const Note& n : hearingNotes)
            if (n.follow == kNone && (s.object == n.object || s.carrier == n.object)) mark(i, kHear);
    }
}

void PhysicsWorld::State::MarkTold() {
    // The colliders whose setters told of a new form or trigger flag.
    for (Collider* c : formChanged) {
        const size_t i = c->worldIndex;
        if (i < slots.size() && slots[i].collider == c) marks[i] |= kLook | kTold;
    }
}

void PhysicsWorld::State::ListMarked() {
    // In slot order, as a look over every slot would meet them; holes are never marked but in a
    // look at everything.
    recheck.clear();
    for (uint32_t i = 0; i < marks.size(); i++)
        if (marks[i] && slots[i].collider) recheck.push_back(i);
}

void PhysicsWorld::State::SyncSlot(uint32_t i, uint8_t mark) {
    Slot& s = slots[i];
    Collider* c = s.collider;
    bool relinked = false;
    const bool moved = ReadChain(i, relinked);
    const bool remake = moved || (mark & kTold) || !s.placed;
    if (remake) {
        Rebox(i, c->WorldShape());
        changed.push_back(i);
    }
    // With no body or mover come or gone on its chain, what it had at the last sync still holds.
    Rigidbody* body = s.body;
    const Component* owner = s.owner;
    if (!s.placed || relinked || (mark & kBodies)) {
        body = c->attachedRigidbody();
        owner = body ? static_cast<const Component*>(body) : c->attachedMover();
    }
    const bool trigger = c->isTrigger();
    const bool dynamic = body && !body->isKinematic;
    const bool restated =
        !s.placed || trigger != s.trigger || body != s.body || owner != s.owner || dynamic != s.dynamic;
    s.body = body;
    s.owner = owner;
    s.trigger = trigger;
    s.dynamic = dynamic;
    s.reports = owner != nullptr;
    s.layerBit = LayerBit(c->layer());  // that one warns of a layer out of range
    // Who may hear its contacts: looked at again when its carrier may have changed, or when a
    // component that may hear came to, went from or left its contact calls on one of its objects.
    if (restated || (mark & kHear)) Hear(i);
    const uint8_t hot = s.loud || dynamic ? kHot : 0;
    if ((flags[i] & kHot) != hot) hotChanged = true;
    flags[i] = uint8_t((flags[i] & ~kHot) | hot);
    s.placed = true;
    if (!trigger && !s.inSolids) {
        s.inSolids = true;
        solidSlots.push_back(i);
    }
    // A dynamic body is paired every step: its pushes change its velocity even when they do not
    // move it by a bit.
    if (remake || restated || dynamic) MarkPending(i);
    UpdateEverySync(i);
}

bool PhysicsWorld::State::ReadChain(uint32_t i, bool& relinked) {
    // Walks up from the collider's own object: each parent is only read once its child still names
    // it, so an object that left the chain (and may be gone) is never touched.
    Slot& s = slots[i];
    bool same = true;
    size_t k = 0;
    for (GameObject* o = s.object; o && same; o = o->transform.parent(), k++)
        same = k < s.chain.size() && s.chain[k].object == o;
    if (!same || k != s.chain.size()) {
        Relink(i);
        relinked = true;
        return true;
    }
    bool moved = false;
    for (Link& link : s.chain) {
        const Transform& t = link.object->transform;
        if (!SameBits(link.position, t.localPosition()) || !SameBits(link.rotation, t.localRotation()) ||
            !SameBits(link.scale, t.localScale())) {
            link.position = t.localPosition();
            link.rotation = t.localRotation();
            link.scale = t.localScale();
            moved = true;
        }
    }
    return moved;
}

void PhysicsWorld::State::Relink(uint32_t i) {
    // The entries of the chain as it was go once the new one holds its own, so a parent both
    // chains share keeps its entry and its mark.
    Slot& s = slots[i];
    std::vector<Link> old;
    old.swap(s.chain);
    for (GameObject* o = s.object; o; o = o->transform.parent()) s.chain.push_back(Follow(o, i));
    for (const Link& link : old) Unfollow(link);
}

uint32_t PhysicsWorld::State::FollowedBy(const GameObject* o) const {
    const uint32_t mark = o->transform.followed();
    return mark != 0 && mark - 1 < follows.size() && follows[mark - 1].object == o ? mark - 1 : kNone;
}

PhysicsWorld::State::Link PhysicsWorld::State::Follow(GameObject* o, uint32_t slot) {
    const Transform& t = o->transform;
    Link link{o, t.localPosition(), t.localRotation(), t.localScale(), kNone, 0};
    // Only objects of this scene: nobody lists the changes of any other.
    if (o->scene != &scene) return link;
    uint32_t f = FollowedBy(o);
    if (f == kNone) {
        if (!freeFollows.empty()) {
            f = freeFollows.back();
            freeFollows.pop_back();
        } else {
            f = uint32_t(follows.size());
            follows.emplace_back();
        }
        follows[f].object = o;
        follows[f].life = o->Life();
        o->transform.Follow(f + 1);
    }
    link.follow = f;
    link.place = uint32_t(follows[f].slots.size());
    follows[f].slots.push_back(slot);
    return link;
}

void PhysicsWorld::State::Unfollow(const Link& link) {
    if (link.follow == kNone) return;
    Followed& entry = follows[link.follow];
    // The last collider on the list takes this one's place, and its link learns where that is.
    const uint32_t last = uint32_t(entry.slots.size() - 1);
    const uint32_t moved = entry.slots[last];
    entry.slots[link.place] = moved;
    entry.slots.pop_back();
    if (link.place != last)
        for (Link& other : slots[moved].chain)
            if (other.follow == link.follow && other.place == last) other.place = link.place;
    if (!entry.slots.empty()) return;
    if (entry.object && entry.life && entry.life->alive) entry.object->transform.Follow(0);
    entry = Followed{};
    freeFollows.push_back(link.follow);
}

void PhysicsWorld::State::UpdateEverySync(uint32_t i) {
    // Looked at in every sync: one not yet placed; a dynamic body, paired every step; a chain through
    // an object outside the scene, which nobody lists; a layer out of 0..31, which does not list the
    // object when it changes.
    Slot& s = slots[i];
    bool unlisted = false;
    for (const Link& link : s.chain) unlisted = unlisted || link.follow == kNone;
    const int layer = s.object->layer();
    s.everySync = !s.placed || s.dynamic || unlisted || layer < 0 || layer > 31;
    if (s.everySync && !s.listed) {
        s.listed = true;
        everySyncList.push_back(i);
    }
}

void PhysicsWorld::State::Rebox(uint32_t i, const Shape& shape) {
    // A form made anew: its box, and the cell size its edge asks for.
    Slot& s = slots[i];
    s.shape = shape;
    s.bounds = shape.Aabb();
    const float edge = std::max(s.bounds.extents.x, std::max(s.bounds.extents.y, s.bounds.extents.z)) * 2.0f;
    const uint8_t size = SpatialGrid::SizeClass(edge);
    if (size == s.sizeClass) return;
    if (s.sizeClass != SpatialGrid::kNoSize) sizeCounts[s.sizeClass]--;
    if (size != SpatialGrid::kNoSize) sizeCounts[size]++;
    s.sizeClass = size;
    edgesChanged = true;
}

void PhysicsWorld::State::FitCellSize() {
    // Colliders may grow over time; with a fixed cell each big collider would cover hundreds of
    // cells and the broad phase would walk them all every step. The upper quartile of the sizes, so
    // one huge floor does not make the cells huge for everything else; in powers of two from 4 m up,
    // so the cell holds still while sizes drift a little. The cell only depends on which power of
    // two each size asks for, so a count of colliders per power gives the quartile without a sort.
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

void PhysicsWorld::State::Compact() {
    // Closes the holes left by colliders that went. The order of the rest holds, so every order
    // that follows it (queries, which side of a pair is told first) stays as it was.
    std::vector<uint32_t> renumber(slots.size(), kNone);
    uint32_t n = 0;
    for (uint32_t i = 0; i < slots.size(); i++) {
        if (!slots[i].collider) continue;
        renumber[i] = n;
        if (n != i) {
            slots[n] = std::move(slots[i]);
            flags[n] = flags[i];
        }
        slots[n].collider->worldIndex = n;
        n++;
    }
    slots.resize(n);
    flags.resize(n);
    // Only live colliders are on the followed objects' lists: a leaving one takes itself off.
    for (Followed& f : follows)
        for (uint32_t& i : f.slots) i = renumber[i];
    everySyncList.clear();
    for (uint32_t i = 0; i < n; i++) {
        slots[i].listed = slots[i].everySync;
        if (slots[i].listed) everySyncList.push_back(i);
    }
    solidSlots.clear();
    for (uint32_t i = 0; i < n; i++)
        if (slots[i].inSolids) solidSlots.push_back(i);
    size_t kept = 0;
    for (uint32_t i : pendingList)
        if (renumber[i] != kNone) pendingList[kept++] = renumber[i];
    pendingList.resize(kept);
    grid.Renumber(renumber, n);
    holes = 0;
    hotChanged = true;
}
