#pragma once
// The press-and-release feel of an upgrade button: its face shrinks while held and springs back.
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class GameObject;

class UpgradeButtonController : public Component {
public:
    bool bClick = false;
    Button* btn = nullptr;
    GameObject* upgradeButtonRect = nullptr;  // the face that is scaled
    float clickSpeed = 20;   // blend rate per second while pressed
    float returnSpeed = 12;  // and while released
    glm::vec3 defSize{1, 1, 1};
    glm::vec3 pressedSize{0.9f, 0.9f, 1};
    CanvasGroup* dimGroup = nullptr;  // faded while the button cannot be afforded
    float disabledAlpha = 0.6f;

    UpgradeButtonController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void OnPointerDown();
    void OnPointerUp() { bClick = false; }

private:
    Subscription down, up;
};
