/*
 * Swims the prey while its body is kinematic and it is not eaten, and destroys the object once the
 * human root recorded on wake is gone.
 */
#include "game/world/behaviours/HumanSwimController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/HumanController.h"

void HumanSwimController::Wake() {
    if (!rb) rb = gameObject->GetComponent<Rigidbody>();
    if (!foodObj) foodObj = gameObject->GetComponent<FoodObject>();
    humanController = gameObject->GetComponent<HumanController>();
    WakeWander();
    // Kept apart from the handle, since an empty handle alone cannot tell a root that has gone
    // from one that never existed.
    hadRoot = humanController && humanController->root;
    if (hadRoot) humanRoot = Handle<GameObject>(humanController->root);
}

void HumanSwimController::Advance(float dt, int frames) {
    if (rb && rb->isKinematic && !(foodObj && foodObj->bEated)) SwimFor(dt, frames);
    Rest();
}

void HumanSwimController::Rest() {
    if (hadRoot && !humanRoot) scene().Destroy(gameObject);
}
