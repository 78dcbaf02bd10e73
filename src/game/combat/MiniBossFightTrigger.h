#pragma once
// The volume in front of a mini-boss (an object of its own at the scene's root): the shark swimming
// into it starts the fight. It keeps its distance ahead of the creature along the lane and goes when
// the creature does.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Collider;
class MiniBossController;

class MiniBossFightTrigger : public Component {
public:
    Handle<MiniBossController> controller;
    glm::vec3 offset{0, 0, 0};  // only the forward part is kept: the distance to the creature

    MiniBossFightTrigger() { JoinBeats(Beat::Update | Beat::TriggerEnter | Beat::TriggerStay); }
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    // A shark that was busy when it came in (a sharknado, a result window) may start it once free.
    void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }
};
