/*
 * Lets a fish wander while its body is kinematic and uneaten; a shark hit hands the body to
 * physics and disables the component.
 */
#include "game/world/behaviours/FishSwimController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/shark/FoodObject.h"

void FishSwimController::Wake() {
    foodObj = gameObject->GetComponent<FoodObject>();
    rb = gameObject->GetComponent<Rigidbody>();
    WakeWander();
    // Subscribed last, so the handler finds rb already looked up.
    if (foodObj) hit = foodObj->OnSharkHit.Subscribe(this, [this] { OnSharkDamage(); });
}

void FishSwimController::Advance(float dt, int frames) {
    if (!rb || !rb->isKinematic || (foodObj && foodObj->bEated)) return;
    SwimFor(dt, frames);
}

void FishSwimController::OnSharkDamage() {
    // Physics can move the body only once it is no longer kinematic, and Advance stops steering it
    // on the same flag.
    if (rb) rb->isKinematic = false;
    SetEnabled(false);
}
