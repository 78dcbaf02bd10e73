/*
 * Each physics step first settles which held prey were eaten, then sweeps a sphere and pushes
 * every uneaten food body in it toward the centre. The share function shapes the pull by distance,
 * and the pull function does the handover to physics for both magnet kinds. The held list carries
 * over between steps, so a prey adds to each counter at most once.
 */
#include "game/world/behaviours/Magnet.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"

float MagnetShare(float d, float range) {
    if (!(range != 0)) return 0;
    // With range 10, a prey at distance 4 gets (4 - 10) / -10 = 0.6 of the pull; beyond the range
    // the clamp holds it at 0.
    return std::clamp((d - range) / (0 - range), 0.0f, 1.0f);
}

bool PullFood(Collider& prey, const glm::vec3& centre, float strength, float waterDrag, std::vector<Handle<GameObject>>& warned) {
    Rigidbody* body = prey.gameObject->GetComponent<Rigidbody>();
    if (!body) {
        GameObject* o = prey.gameObject;
        if (std::none_of(warned.begin(), warned.end(), [o](const Handle<GameObject>& h) { return h.Get() == o; })) {
            Log::Warning("Object had an attract tag, but did not have a rigidbody component: '%s' is not pulled", o->name.c_str());
            warned.push_back(Handle<GameObject>(o));
        }
        return false;
    }
    body->isKinematic = false;
    body->drag = std::max(body->drag, waterDrag);
    const glm::vec3 to = centre - body->position();
    const float d = glm::length(to);
    // Dividing by so small a distance would give no usable direction; it still returns true, so
    // the caller strikes and counts the prey.
    if (d < 1e-5f) return true;
    body->AddForce(to / d * strength, ForceMode::Force);
    return true;
}

void Magnet::PhysicsStep() {
    CountEaten();
    const glm::vec3 centre = transform().position();
    for (Collider* c : scene().System<PhysicsWorld>().OverlapSphere(centre, MaxRange)) {
        if (!c->CompareTag("Food")) continue;
        auto* food = c->gameObject->GetComponent<FoodObject>();
        // A prey on its way into the mouth belongs to the mouth now.
        if (food && food->bEated) continue;
        Rigidbody* body = c->gameObject->GetComponent<Rigidbody>();
        const float d = body ? glm::length(body->position() - centre) : 0.0f;
        if (!PullFood(*c, centre, MaxStrength * MagnetShare(d, MaxRange), waterDrag, warned)) continue;
        if (!food) continue;
        food->GetHit();
        // The sphere finds the same prey again step after step, so only one not yet held raises
        // the count.
        if (std::none_of(held.begin(), held.end(), [food](const Handle<FoodObject>& h) { return h.Get() == food; })) {
            held.push_back(Handle<FoodObject>(food));
            pulled++;
        }
    }
}

void Magnet::CountEaten() {
    warned.erase(std::remove_if(warned.begin(), warned.end(), [](const Handle<GameObject>& h) { return !h.Get(); }), warned.end());
    for (size_t i = 0; i < held.size();) {
        FoodObject* food = held[i].Get();
        if (food && !food->bEated) {
            i++;
            continue;
        }
        if (food) eaten++;
        // The last entry fills the gap and i stays put, so the moved entry is checked next; the
        // order of held is not kept.
        held[i] = held.back();
        held.pop_back();
    }
}
