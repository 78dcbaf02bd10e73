#include "game/world/behaviours/HumanSwimController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/HumanController.h"
#include "game/world/behaviours/WanderSteps.h"

void HumanSwimController::Wake() {
    if (!rb) rb = gameObject->GetComponent<Rigidbody>();
    if (!foodObj) foodObj = gameObject->GetComponent<FoodObject>();
    humanController = gameObject->GetComponent<HumanController>();
    points = WanderSteps::MakePoints(engine().random, transform().localPosition, swimRange, yPos);
    hadRoot = humanController && humanController->root;
    if (hadRoot) humanRoot = Handle<GameObject>(humanController->root);
}

void HumanSwimController::Start() {
    currentPoint = WanderSteps::Pick(engine().random, points, transform().localPosition);
}

void HumanSwimController::Update() {
    if (rb && rb->isKinematic && !(foodObj && foodObj->bEated))
        WanderSteps::Swim(engine().random, transform(), points, currentPoint, distanceToSwitch, rotateSpeed, swimSpeed,
                          time().deltaTime);
    if (hadRoot && !humanRoot) scene().Destroy(gameObject);
}
