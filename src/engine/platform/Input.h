#pragma once
// What the player's finger and keyboard did this frame, filled by the platform (or the headless runner).
// Positions are in window pixels with the origin at the top left and y growing downward.
#include <glm/vec2.hpp>

struct Input {
    int screenWidth = 0;
    int screenHeight = 0;

    glm::vec2 pointerPosition{0, 0};
    bool pointerPressed = false;  // the finger is on the screen
    bool pointerDown = false;     // touched this frame
    bool pointerUp = false;       // lifted this frame
    bool spaceDown = false;       // space pressed this frame
    bool spacePressed = false;
    bool debugKeyDown = false;    // the debug panel's key (F1) pressed this frame
    int touchCount = 0;           // fingers on the screen now (a mouse counts as none)

    // Called by the frame loop after every frame: the one-frame flags fall back.
    void EndFrame() {
        pointerDown = false;
        pointerUp = false;
        spaceDown = false;
        debugKeyDown = false;
    }
    void PointerDown(glm::vec2 p) {
        pointerPosition = p;
        pointerPressed = true;
        pointerDown = true;
    }
    void PointerMove(glm::vec2 p) { pointerPosition = p; }
    void PointerUp(glm::vec2 p) {
        pointerPosition = p;
        pointerPressed = false;
        pointerUp = true;
    }
};
