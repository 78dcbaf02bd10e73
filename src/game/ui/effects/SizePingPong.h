#pragma once
// A breathing size: the element's scale swings between startSize and endSize on the ping-pong curve.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class GameObject;

class SizePingPong : public Component {
public:
    GameObject* rect = nullptr;  // this object when left empty
    float pingPongSpeed = 1;
    glm::vec3 startSize{1, 1, 1};
    glm::vec3 endSize{1.1f, 1.1f, 1};

    SizePingPong() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
};
