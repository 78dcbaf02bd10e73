#include "engine/physics/Collider.h"

#include <cmath>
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

namespace {
// The first enabled T on the object or, failing that, on the nearest parent that has one.
template <typename T>
T* Nearest(const GameObject* from) {
    for (const GameObject* o = from; o; o = o->transform.parent())
        for (auto& c : o->Components())
            if (auto* found = dynamic_cast<T*>(c.get()); found && found->isActiveAndEnabled()) return found;
    return nullptr;
}
}  // namespace

void Collider::LookUpBodies() const {
    // Bodies and movers come and go rarely, so the lookup is kept until they change.
    if (world && cachedVersion == world->BodyVersion()) return;
    cachedBody = Nearest<Rigidbody>(gameObject);
    cachedMover = Nearest<CharacterMover>(gameObject);
    cachedVersion = world ? world->BodyVersion() : ~uint64_t(0);
}

Rigidbody* Collider::attachedRigidbody() const {
    LookUpBodies();
    return cachedBody;
}

CharacterMover* Collider::attachedMover() const {
    LookUpBodies();
    return cachedMover;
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
        p.axes[i] = len > 1e-12f ? column * (1.0f / len) : glm::vec3(i == 0, i == 1, i == 2);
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
