/*
 * Ties a limp body to two outside events: once its root is gone the whole object is destroyed, and
 * once it is eaten its parts turn kinematic, so the physics stops moving them. Wake sets up both,
 * Update polls for the first, and SetBones poses the parts.
 */
#include "game/world/behaviours/HumanRagdollController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"

void HumanRagdollController::Wake() {
    rootAlive = Handle<GameObject>(root);
    if (!foodObj) foodObj = gameObject->GetComponent<FoodObject>();
    if (foodObj)
        eaten = foodObj->OnFoodEated.Subscribe(this, [this] {
            for (Rigidbody* part : bodyParts) part->isKinematic = true;
        });
}

void HumanRagdollController::Update() {
    // An unset root leaves the handle empty as well, so the pointer is tested first; only whether
    // it is null is read, never what it points at.
    if (root && !rootAlive) scene().Destroy(gameObject);
}

void HumanRagdollController::SetBones(const std::vector<glm::vec3>& positions, const std::vector<glm::quat>& rotations) {
    // 12 positions, 11 rotations and 10 parts give 10, so no list is read past its end.
    const size_t count = std::min({positions.size(), rotations.size(), bodyParts.size()});
    if (positions.size() != rotations.size() || positions.size() > bodyParts.size())
        Log::Warning("limp body '%s': a pose of %zu positions and %zu rotations for %zu parts; %zu copied",
                     gameObject->name.c_str(), positions.size(), rotations.size(), bodyParts.size(), count);
    for (size_t i = 0; i < count; i++) {
        bodyParts[i]->gameObject->transform.SetPosition(positions[i]);
        bodyParts[i]->gameObject->transform.SetRotation(rotations[i]);
    }
}
