#pragma once
// A finger that taps on the spot while it is shown: press, hold, release, again. Hidden, it goes
// back to its released picture and size.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "game/tutorial/HandPose.h"

class ClickFingerAnim : public Component {
public:
    HandPose pose;
    int taps = 0;  // taps shown since the finger was last shown

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine TapLoop();
    void ToRest();
    glm::vec2 restAt{0, 0};
};
