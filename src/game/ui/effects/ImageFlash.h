#pragma once
// Pulses an image between its own colour and `end` on the ping-pong curve (all four channels).
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

class Image;

class ImageFlash : public Component {
public:
    Image* img = nullptr;
    float flashSpeed = 1;
    glm::vec4 start{1, 1, 1, 1};  // taken from the image when the component wakes
    glm::vec4 end{1, 1, 1, 1};

    ImageFlash() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
};
