#pragma once
// A pointing hand of the tutorial that demonstrates a gesture while it is shown: 0 a sideways
// steering swipe (raising OnTutorialCompleted after each cycle), 1 a bounce down, 2 an upward jump
// swipe, 3 a bounce right, 4 a bounce up; any other stage is a still hand. Hidden, it stops and goes
// back to its rest place, size and picture; shown again, it starts its animation from the beginning.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/tutorial/HandPose.h"

class TutorialHand : public Component {
public:
    int stage = 0;
    HandPose pose;                 // the hand image on this object, its two pictures and sizes
    float swipeReach = 150;        // layout units the swipes travel
    float bounceReach = 50;        // and the bounces
    Event<> OnTutorialCompleted;   // one steering cycle has been shown
    glm::vec3 startPos{0, 0, 0};   // the anchored position when the hand woke: its rest place
    int cycles = 0;                // steering cycles completed since the hand was last shown

    // One step of a swipe cycle.
    enum class SwipeAct { Appear, FadeIn, Press, Release, Move, FadeOut, Report, Nothing };
    struct SwipeStep {
        SwipeAct act;
        glm::vec2 toward;  // Move: the target, in swipe reaches from where the cycle began
        float duration;    // of the step's tween
        double wait;       // until the next step; 0 for one frame
    };

    TutorialHand() { JoinBeats(Beat::Update); }
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine Swipe(const std::vector<SwipeStep>& steps);
    void MoveTo(glm::vec2 target, float duration);
    void ToRest();
    glm::vec2 bounceFrom{0, 0}, bounceTo{0, 0};
};
