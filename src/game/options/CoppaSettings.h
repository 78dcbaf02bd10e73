#pragma once
// The age window: the player picks an age on a slider; at 16 or younger the consent toggle is forced
// off and the consent controls are dimmed and locked. Accepting stores the answers and hands over to
// the simple start-up controller. No age chosen yet counts as locked.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class GameObject;
class MainMenuSimple;
class Slider;
class Text;
class Toggle;

class CoppaSettings : public Component {
public:
    static constexpr int kOldestLocked = 16;

    Slider* slider = nullptr;
    int ageValue = 0;  // 0: none chosen yet
    Text* currentAge = nullptr;
    MainMenuSimple* mainMenuSimple = nullptr;
    GameObject* coppaWindow = nullptr;
    GameObject* pleaseSelectAge = nullptr;
    Button* acceptButton = nullptr;
    Button* termsOfServices = nullptr;
    Button* privacyPolicy = nullptr;
    Toggle* adsToggle = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    bool ageLock = true;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;

    CoppaSettings() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void ShowCoppa();
    void OnSliderValueUpdate();
    void OnAcceptButtonClick();
    void SetCoppa();
    void OnButtonTermsOfServiceClick();
    void OnButtonPrivacyClick();

    // The age a slider value stands for: the nearest whole year, halves to even.
    static int AgeFromSlider(float value);

private:
    void ApplyAge();  // the prompt, the lock, the dimming and the toggle for ageValue

    Subscription sliderMoved, termsClick, privacyClick, acceptClick;
};
