#include "engine/physics/Collider.h"

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

Collider::~Collider() {
    // The scene takes colliders out before it frees them; this only guards a collider freed some other way.
    if (world && worldId != 0) world->Remove(this);
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
    if (world) world->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Bodies and movers come and go rarely, so the lookup is kept until they change (the world also
    // forgets it when the collider's chain of parents changes).
    if (world && cachedVersion == world->BodyVersion()) return cachedBody;
    if (!world) {
        for (const GameObject* o = gameObject; o; o = o->transform.parent())
            for (auto& c : o->Components())
                if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
        return nullptr;
    }
    // The world knows each component type's kind, so no component is cast. A walk that finds no
    // body has passed every mover too, and keeps the first of them for attachedMover.
    Rigidbody* found = nullptr;
    CharacterMover* mover = nullptr;
    for (const GameObject* o = gameObject; o && !found; o = o->transform.parent())
        for (auto& c : o->Components()) {
            const PhysicsWorld::Role role = world->RoleOf(*c);
            if (!role.body && !role.mover) continue;
            if (!c->isActiveAndEnabled()) continue;
            if (role.body) {
                found = static_cast<Rigidbody*>(c.get());
                break;
            }
            if (!mover) mover = static_cast<CharacterMover*>(c.get());
        }
    cachedBody = found;
    cachedVersion = world->BodyVersion();
    if (!found) {
        cachedMover = mover;
        cachedMoverVersion = cachedVersion;
    }
    return found;
}

CharacterMover* Collider::attachedMover() const {
    if (world && cachedMoverVersion == world->BodyVersion()) return cachedMover;
    CharacterMover* found = nullptr;
    for (const GameObject* o = gameObject; o && !found; o = o->transform.parent())
        for (auto& c : o->Components()) {
            const bool isMover = world ? world->RoleOf(*c).mover : dynamic_cast<CharacterMover*>(c.get()) != nullptr;
            if (isMover && c->isActiveAndEnabled()) {
                found = static_cast<CharacterMover*>(c.get());
                break;
            }
        }
    if (world) {
        cachedMover = found;
        cachedMoverVersion = world->BodyVersion();
    }
    return found;
}

Bounds Collider::bounds() const { return WorldShape().Aabb(); }

int Collider::layer() const {
    const int l = gameObject->layer();
    if (l < 0 || l > 31) {
        if (!warnedLayer)
            Log::Warning("collider on '%s': layer %d is outside 0..31, treating it as layer 0", gameObject->name.c_str(), l);
        warnedLayer = true;
        return 0;
    }
    return l;
}

const std::string& Collider::tag() const { return gameObject->tag; }

Collider::Placement Collider::PlacementOf(const glm::mat4& m) {
    Placement p;
    p.origin = glm::vec3(m[3]);
    for (int i = 0; i < 3; i++) {
        const glm::vec3 column(m[i]);
        const float len = glm::length(column);
        p.scale[i] = len;
        p.axes[i] = len > 1e-12f ? column / len : glm::vec3(i == 0, i == 1, i == 2);
    }
    return p;
}

Collider::Placement Collider::WorldPlacement() const { return PlacementOf(gameObject->transform.LocalToWorld()); }

void Collider::WarnOnce(const char* what) const {
    if (warned) return;
    warned = true;
    Log::Warning("collider on '%s': %s", gameObject ? gameObject->name.c_str() : "?", what);
}

void Collider::TellWorld() { world->FormChanged(this); }
