#pragma once
// Spins a rotor or propeller about its own axes.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

class HeliBlade : public Component {
public:
    float rotateSpeed = 1;
    glm::vec3 rotateVector{0, 0, 360};  // degrees per second at rotateSpeed 1

    void Update() override;
};
