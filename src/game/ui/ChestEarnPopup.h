#pragma once
// The icon of an eaten pirate chest: flies to the chest counter, where it becomes one chest box.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class ChestEarnPopup : public Component {
public:
    glm::vec2 point{0, 0};  // the counter, in popup coordinates (CanvasPoint.h)
    float flySpeed = 1;     // acceleration: speed gained per second
    float f = 0;            // the current speed
    int amountAdd = 1;  // chest boxes carried

    ChestEarnPopup() { JoinBeats(Beat::Update); }
    void Update() override;
    // Raised once per arriving chest; the pirate chest window adds its box here.
    static Event<> OnChestBoxArrived;

private:
    void Arrive();
    bool arrived = false;
};
