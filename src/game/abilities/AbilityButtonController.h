#pragma once
// The round HUD button of one ability: its radial fill shows the charge (or the recharge), a marker
// runs round the rim with the charge, and while the ability is on the frame swells and pulses.
#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class GameObject;
class Image;

class AbilityButtonController : public Component {
public:
    bool bActive = false;                 // copied from the ability every frame
    GameObject* empty = nullptr;          // shown while the ability is empty; holds emptyActiveButton
    Button* emptyActiveButton = nullptr;  // opens the charge window
    Image* fillUpImg = nullptr;
    GameObject* activeButtonRect = nullptr;  // the frame that swells while on
    CanvasGroup* flashGroup = nullptr;
    CanvasGroup* outlineFillGroup = nullptr;
    Button* activeButton = nullptr;       // switches the ability on and off
    GameObject* sinCosPoint = nullptr;    // the rim marker
    GameObject* hidden = nullptr;         // covers an ability of a shark not owned (the shop's icons)
    float radius = 70;
    float angle = 0;                      // the last charge given
    float activeScale = 1.12f, normalScale = 1, changeScaleSpeed = 10, flashingSpeed = 2, outlineFlashSpeed = 3;

    AbilityButtonController() { JoinBeats(Beat::Update); }
    void Update() override;

    // v from 0 (empty) to 1 (full): the fill and the rim marker.
    void SetChargeAmount(float v);
    // The fill alone (the recharge's progress; the marker stays where it was).
    void SetFill(float v);
    void HideAbility();
    void UnhideAbility();
};
