#pragma once
// Pulses a text between white and mid-grey on the ping-pong curve; it stays fully opaque.
#include "engine/scene/Component.h"

class Text;

class TextFlash : public Component {
public:
    Text* txt = nullptr;
    float flashSpeed = 1;

    TextFlash() { JoinBeats(Beat::Update); }
    void Update() override;
};
