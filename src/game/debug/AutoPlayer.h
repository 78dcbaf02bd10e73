#pragma once
// A simple player for tests and benchmarks: steers toward the nearest edible prey, steers around
// prey too big to eat, takes level-ups, and buys the cheapest upgrade it can afford. It plays
// through the same finger and button paths a person uses.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class AutoPlayer : public Component {
public:
    float decisionInterval = 0.25f;  // seconds between looks at the buttons
    float lookAhead = 70;            // how far ahead it picks prey
    float reactionTime = 0.1f;       // seconds between choices of prey, like a person's glance

    // What it did, for the summary.
    long coinsEarned = 0;
    int upgradesBought = 0;
    int levelUps = 0;

    AutoPlayer() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

private:
    void Steer();
    void PressButtons();
    bool TryTap(const char* name);

    std::map<std::string, Handle<GameObject>> buttons;  // found once by name
    Subscription moneyChanged;
    int lastMoney = 0;
    void ChooseTarget();
    struct Danger { float x, size; };
    std::vector<Danger> dangers;  // prey too big to bite near ahead, kept from look to look

    glm::vec2 finger{0, 0};
    glm::vec2 want{0, -0.35f};  // where it steers the pointer (x, y)
    float chooseClock = 1e9f;
    bool touching = false;
    float buttonClock = 0;
    float levelUpOpenedAt = -1;
};
