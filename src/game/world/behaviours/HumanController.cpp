/*
 * Swaps a person for a limp body when the shark hits them or the vehicle they ride. Wake
 * subscribes to the hit and eaten events and sets up the body parts; the first hit then builds the
 * limp body, copies the pose across and destroys the person.
 */
#include "game/world/behaviours/HumanController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/HumanRagdollController.h"

void HumanController::Wake() {
    if (!foodObject) foodObject = gameObject->GetComponent<FoodObject>();
    // Aboard, the hit is the vehicle's, while being eaten is still the person's own event.
    if (vehicle) {
        damage = vehicle->OnSharkHit.Subscribe(this, [this] { OnSharkDamage(); });
        if (foodObject) eaten = foodObject->OnFoodEated.Subscribe(this, [this] { OnSharkVehicleEated(); });
    } else if (foodObject) {
        damage = foodObject->OnSharkHit.Subscribe(this, [this] { OnSharkDamage(); });
        eaten = foodObject->OnFoodEated.Subscribe(this, [this] { OnSharkEated(); });
    }
    if (bodyParts.empty()) return;
    for (Rigidbody* part : bodyParts) part->mass = 0.05f;
    // The animator runs only while the parts are kinematic, so it and physics do not both drive
    // them.
    if (animator) animator->SetEnabled(isKinematic);
    for (Rigidbody* part : bodyParts) {
        part->isKinematic = isKinematic;
        if (auto* c = part->gameObject->GetComponent<Collider>()) c->SetEnabled(bColliders);
    }
}

void HumanController::OnSharkDamage() {
    // Only the first hit makes a body, and an eaten person makes none.
    if ((foodObject && foodObject->bEated) || spawned) return;
    spawned = true;
    Log::Info("Spawn ragdoll");
    GameObject* parent = vehicle ? vehicle->parentT : gameObject->transform.parent();
    if (!ragdoll) {
        Log::Warning("human '%s' was knocked but has no limp body to become; it is removed", gameObject->name.c_str());
        scene().Destroy(gameObject);
        return;
    }
    GameObject* body = ragdoll(scene(), parent);
    if (body) {
        body->transform.SetPosition(transform().position());
        body->transform.SetRotation(transform().rotation());
        // Entry i of both lists is bones[i] in world space, read while the person still exists.
        std::vector<glm::vec3> positions;
        std::vector<glm::quat> rotations;
        for (GameObject* bone : bones) {
            positions.push_back(bone->transform.position());
            rotations.push_back(bone->transform.rotation());
        }
        if (auto* limp = body->GetComponent<HumanRagdollController>()) limp->SetBones(positions, rotations);
        else Log::Warning("limp body for '%s' has no HumanRagdollController; its pose is not copied", gameObject->name.c_str());
    }
    // The person goes even when ragdoll returned null and nothing takes their place.
    scene().Destroy(gameObject);
}
