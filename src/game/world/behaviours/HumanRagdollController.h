#pragma once
// The limp body a knocked person becomes: loose parts the physics moves, edible in turn; once eaten
// its parts follow the shark's mouth.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class FoodObject;
class GameObject;
class Rigidbody;

class HumanRagdollController : public Component {
public:
    std::vector<Rigidbody*> bodyParts;  // in the order of the person's bones
    GameObject* root = nullptr;  // when it is gone the limp body goes too (unset: never)
    FoodObject* foodObj = nullptr;

    HumanRagdollController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    // Places part i at point i with rotation i. Only as many as both the pose and the parts have.
    void SetBones(const std::vector<glm::vec3>& positions, const std::vector<glm::quat>& rotations);

private:
    Subscription eaten;
    Handle<GameObject> rootAlive;  // taken on wake: `root` itself may dangle once removed
};
