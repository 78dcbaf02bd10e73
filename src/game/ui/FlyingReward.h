#pragma once
// A flyer of a reward burst: speeds up towards its counter and pays on arrival. When the app is
// leaving (focus lost, quit) while it is still on the way, it pays at once; arriving later then
// pays nothing more.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class FlyingReward : public Component {
public:
    glm::vec2 point{0, 0};  // the counter, in popup coordinates (CanvasPoint.h)
    float flySpeed = 1;     // acceleration: speed gained per second
    float f = 0;            // the current speed

    FlyingReward() { JoinBeats(Beat::Update); }
    void Update() override;
    void OnFocusChanged(bool hasFocus) override {
        if (!hasFocus) Settle();
    }
    void OnQuit() override { Settle(); }
    // Credits now if still on the way.
    void Settle();

protected:
    virtual void Credit() = 0;        // pays what it carries
    virtual void PlayArrival() = 0;   // its sound on reaching the counter

private:
    void Arrive();
    bool arrived = false;
    bool settled = false;  // paid early by Settle
};
