#pragma once
// Makes the shark look alive: the tail beats and the body sways, faster as it swims faster, and
// the jaw snaps open and shut on a bite. The shark controller sets `speed` every frame.
#include "engine/scene/Component.h"

class SharkSwimAnimator : public Component {
public:
    float speed = 0.0f;            // 0 idle .. 1 flat out
    float idleBeatsPerSecond = 1.1f;
    float fastBeatsPerSecond = 3.6f;
    float tailSwingDegrees = 24.0f;
    float bodySwayDegrees = 4.0f;
    float jawOpenDegrees = 28.0f;
    float biteSeconds = 0.28f;
    GameObject* tail = nullptr;    // beats about its own root (a child of the shark)
    GameObject* body = nullptr;    // sways a little against the tail
    GameObject* jaw = nullptr;     // optional

    SharkSwimAnimator() { JoinBeats(Beat::Update); }
    void Update() override;

    // Opens and shuts the jaw once (restarts if already biting).
    void Bite();
    // Advances the animation by `dt` seconds (Update calls it with the frame's scaled time).
    void Animate(float dt);

    float beatsPerSecond() const;
    bool isBiting() const { return biteLeft > 0.0f; }

private:
    float phase = 0.0f;  // radians of the beat
    float biteLeft = 0.0f;
};
