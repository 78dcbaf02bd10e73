#include "game/world/behaviours/FishSwimController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/WanderSteps.h"

void FishSwimController::Wake() {
    foodObj = gameObject->GetComponent<FoodObject>();
    rb = gameObject->GetComponent<Rigidbody>();
    points = WanderSteps::MakePoints(engine().random, transform().localPosition, swimRange, yPos);
    if (foodObj) hit = foodObj->OnSharkHit.Subscribe(this, [this] { OnSharkDamage(); });
}

void FishSwimController::Start() { currentPoint = WanderSteps::Pick(engine().random, points, transform().localPosition); }

void FishSwimController::Update() {
    if (!rb || !rb->isKinematic || (foodObj && foodObj->bEated)) return;
    WanderSteps::Swim(engine().random, transform(), points, currentPoint, distanceToSwitch, rotateSpeed, swimSpeed,
                      time().deltaTime);
}

void FishSwimController::OnSharkDamage() {
    if (rb) rb->isKinematic = false;
    SetEnabled(false);
}
