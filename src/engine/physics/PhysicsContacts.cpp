// Pairs, pushes and trigger contacts, and who hears them.
#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"


namespace {
uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }
}  // namespace

// Hearing.

void PhysicsWorld::State::NoteHearingChange(const GameObject* o) {
    // A collider hears through its own object and its carrier's, both on its chain.
    if (!hearingNotes.empty() && hearingNotes.back().object == o) return;
    hearingNotes.push_back({o, FollowedBy(o)});
}

void PhysicsWorld::State::Deafened(const GameObject* receiver) {
    // A listener left its contact calls: the lists that hold it are made again at the next sync.
    NoteHearingChange(receiver);
}

void PhysicsWorld::State::Listen(Collider::Listeners& listeners, const GameObject* receiver) {
    // Colliders and bodies never listen, nor does anything that has not joined a contact call.
    listeners.object = receiver;
    listeners.componentCount = receiver->Components().size();
    listeners.list.clear();
    for (auto& c : receiver->Components()) {
        if (!c->MayHearContacts()) continue;
        if (dynamic_cast<const Collider*>(c.get()) || dynamic_cast<const Rigidbody*>(c.get())) continue;
        listeners.list.push_back(c.get());
    }
}

void PhysicsWorld::State::Hear(uint32_t i) {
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

// Pairs.

void PhysicsWorld::State::FindContacts(std::vector<Contact>& current) {
    // Only pairs with a side that changed since it was last paired are tested; the contacts of the
    // others carry over as they were. Each pair is tested with the same side first whichever side
    // changed (the one that reports, else the lower slot; a large entry first), so its contact, and
    // which object hears first, do not depend on that. Pairs without a hot side (one that may hear,
    // or a dynamic body to push) are not visited.
    found.clear();
    pushes.clear();
    if (hotChanged) {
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
            if (a.object == b.object) return;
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
    for (uint32_t i : pendingList)
        if (i < flags.size()) flags[i] &= uint8_t(~kPending);
    pendingList.clear();
}

void PhysicsWorld::State::ApplyPushes() {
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
}

// Telling.

void PhysicsWorld::State::DeliverContacts() {
    // Both lists are sorted by key: a key in both stays, one only in this step's enters, one only in
    // the last step's exits.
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
}

bool PhysicsWorld::State::Valid(const Contact& c) const {
    return c.a && c.b && c.a->worldId == c.idA && c.b->worldId == c.idB && c.a->isActiveAndEnabled() &&
           c.b->isActiveAndEnabled();
}

void PhysicsWorld::State::Tell(Beat beat, GameObject* receiver, Collider::Listeners& listeners, const Contact& contact,
                 bool receiverIsA) {
    // The list is kept up by the sync (a listener going, or leaving its contact calls); one that comes during the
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
        if (!comp->MayHearContacts()) Deafened(receiver);
    }
}

void PhysicsWorld::State::Deliver(Beat beat, const Contact& contact) {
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
