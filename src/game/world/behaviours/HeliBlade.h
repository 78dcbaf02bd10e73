#pragma once
// Spins a rotor or propeller about its own axes.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class HeliBlade : public Component {
public:
    float rotateSpeed = 1;
    glm::vec3 rotateVector{0, 0, 360};  // degrees per second at rotateSpeed 1

    HeliBlade() { JoinBeats(Beat::Update); }
    void Update() override;

private:
    // The frames are mostly of one length, so the turn of one frame is made once and kept while the
    // degrees it stands for stay the same.
    glm::vec3 turnDegrees{0, 0, 0};
    glm::quat turn{1, 0, 0, 0};
};
