#pragma once
// A person in the sea or on a craft: when the shark knocks them (or rams their craft) they are
// replaced by a limp body that copies their pose. One eaten whole, or eaten off the craft, never goes limp.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/scene/Component.h"

class Animator;
class FoodObject;
class GameObject;
class Rigidbody;

class HumanController : public Component {
public:
    std::vector<Rigidbody*> bodyParts;
    std::vector<GameObject*> bones;   // the pose handed to the limp body, in its parts' order
    ObjectPool::Builder ragdoll;      // the limp body (a HumanRagdollController and its own FoodObject)
    bool isKinematic = true;
    bool bColliders = true;
    Animator* animator = nullptr;
    FoodObject* foodObject = nullptr;
    GameObject* root = nullptr;
    FoodObject* vehicle = nullptr;    // the craft ridden, if any
    bool spawned = false;

    void Wake() override;

    void OnSharkDamage();
    void OnSharkVehicleEated() { spawned = true; }
    void OnSharkEated() {}

private:
    // Both end with this component, so a rider removed before its craft is hit is never called.
    Subscription damage, eaten;
};
