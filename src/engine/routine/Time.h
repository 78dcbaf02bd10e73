#pragma once
// Frame and physics clocks. Scaled values follow timeScale; unscaled ones follow the real frame.
#include <algorithm>

struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled seconds of this frame (the fixed step inside a physics step)
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // scaled seconds since the engine started
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;    // the physics step, in scaled seconds
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this, so a stall cannot spiral
    int maxPhysicsStepsPerFrame = 17;
    int frameCount = 0;
    int targetFrameRate = 60;        // the game asks; the desktop loop honours it
    bool inPhysicsStep = false;

    // The frame's scaled seconds, also inside a physics step (where deltaTime is the fixed step):
    // what a frame-by-frame motion begun from a contact counts for its first frame.
    float FrameDeltaTime() const {
        if (!inPhysicsStep) return deltaTime;
        return static_cast<float>(std::min<double>(unscaledDeltaTime, maximumDeltaTime) * timeScale);
    }
};
