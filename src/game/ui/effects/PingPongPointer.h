#pragma once
// A pointer that spins about its own z axis and bobs down 0.5 and back on the ping-pong curve.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class PingPongPointer : public Component {
public:
    glm::vec3 defaultpos{0, 0, 0};  // both set when the component wakes
    glm::vec3 newPos{0, 0, 0};
    float rotateSpeed = 0;  // degrees per second
    float moveSpeed = 1;

    PingPongPointer() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
};
