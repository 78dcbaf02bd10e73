#pragma once
// The sharknado meter: every prey eaten fills it a little; full, its HUD button pulses and one press
// spins the shark through the prey for twenty seconds. Each later sharknado needs a little less food
// than the first of a game; a boss fight in progress pauses the meter and ends a running sharknado.
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameAttribute;
class GameObject;
class Image;
class RectTransform;
class Text;

class SharknadoUI : public Component {
public:
    glm::vec2 defaultScale{1, 1}, punchScale{1.2f, 1.2f};
    RectTransform* buttonTransform = nullptr;
    GameObject* activateButton = nullptr;
    Button* sharknadoActiveButton = nullptr;
    Text* sharknadoTimer_text = nullptr;
    GameObject* sharknadoTimerWindow = nullptr;
    float foodEated = 0;
    float foodRequire = 37;
    Image* sharknadoIconFill = nullptr;
    float punchAmount = 0;
    float sizeDownSpeed = 4;
    float pingPongSpeed = 2;
    bool bSharknadoActive = false;
    float sharknadoTimer = 0;
    bool bShouldWork = true;  // cleared while a boss fight runs
    bool bTutorial = false;
    GameAttribute* sizeAtt = nullptr;
    Event<> OnSharknadoStarted, OnSharknadoEnded;

    static constexpr float kFirstBase = 37, kLaterBase = 30;

    SharknadoUI() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void OnFoodEated();
    void GivePlayerSharknadoEffect();
    void DisableSharknado();
    void RecalculateFoodReq();
    // The food a sharknado needs at a size level: (level × 0.2 + base) × the game option's multiplier.
    static float Requirement(int sizeLevel, float base, float multiplier);
    bool Full() const;
    float Fill() const;

private:
    void SetRequirement(float base);
    void Finish();
    bool warnedNoRequirement = false;
    Subscription eaten, bossFight, press;
};
