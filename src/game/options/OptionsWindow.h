#pragma once
// The options panel: switches vibration, sets the effects and music volumes and the steering
// sensitivity, opens the privacy policy and closes itself. Each choice takes effect at once and is
// kept in the save (PlayerSettings).
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/options/PlayerSettings.h"

class Button;
class Slider;
class Text;

class OptionsWindow : public Component {
public:
    Text* vibrationText = nullptr;
    Button* disableVibrationButton = nullptr;
    Button* privacyPolicyButton = nullptr;
    Button* closeButton = nullptr;
    Slider* soundSlider = nullptr;
    Slider* musicSlider = nullptr;
    Slider* sensitivitySlider = nullptr;
    PlayerSettings settings;
    std::string privacyPolicyAddress;

    void Wake() override;
    void OnEnable() override;  // each time the panel is shown

    void OnVibrationButtonPress();
    void SetSoundLvl(float lvl);
    void SetMusicLvl(float lvl);
    void SetSensivity(float sens);
    void OnPrivacyButtonPress();
    void OnCloseButtonClick();

    // The label names what the next press does.
    static const char* VibrationLabel(bool enabled) { return enabled ? "Disable vibration" : "Enable vibration"; }

private:
    void ShowVibration();
    Subscription vibrationClick, privacyClick, closeClick, soundMoved, musicMoved, sensitivityMoved;
};
