/*
 * Connects the controls of the options panel to PlayerSettings. Wake subscribes to the buttons and
 * sliders that are set, OnEnable brings the label and sliders up to date whenever the panel is
 * shown, and the handlers pass a change on to PlayerSettings, which applies and saves it. The
 * window keeps no copy of the chosen values, so what it shows is read back from the haptics and
 * the store.
 */
#include "game/options/OptionsWindow.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void OptionsWindow::Wake() {
    if (disableVibrationButton)
        vibrationClick = disableVibrationButton->OnClick.Subscribe(this, [this] { OnVibrationButtonPress(); });
    if (privacyPolicyButton) privacyClick = privacyPolicyButton->OnClick.Subscribe(this, [this] { OnPrivacyButtonPress(); });
    if (closeButton) closeClick = closeButton->OnClick.Subscribe(this, [this] { OnCloseButtonClick(); });
    if (soundSlider) soundMoved = soundSlider->OnValueChanged.Subscribe(this, [this](float v) { SetSoundLvl(v); });
    if (musicSlider) musicMoved = musicSlider->OnValueChanged.Subscribe(this, [this](float v) { SetMusicLvl(v); });
    if (sensitivitySlider)
        sensitivityMoved = sensitivitySlider->OnValueChanged.Subscribe(this, [this](float v) { SetSensivity(v); });
}

void OptionsWindow::OnEnable() {
    ShowVibration();
    // The sliders show what is in effect, without choosing it again.
    if (soundSlider) soundSlider->SetValueWithoutNotify(settings.sound(engine()));
    if (musicSlider) musicSlider->SetValueWithoutNotify(settings.music(engine()));
    if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(settings.sensitivity(engine()));
}

void OptionsWindow::ShowVibration() {
    // Without haptics the label reads as if vibration were on, "Disable vibration".
    if (vibrationText) vibrationText->text = VibrationLabel(!engine().haptics || engine().haptics->enabled);
}

void OptionsWindow::OnVibrationButtonPress() {
    if (!engine().haptics) return;
    // Stores the opposite of the current state, and the label is refreshed afterwards because it
    // reads that same state. With vibration on, a press turns it off and the label becomes "Enable
    // vibration".
    PlayerSettings::StoreVibration(engine(), !engine().haptics->enabled);
    ShowVibration();
}

void OptionsWindow::SetSoundLvl(float lvl) { PlayerSettings::SetSound(engine(), lvl); }
void OptionsWindow::SetMusicLvl(float lvl) { PlayerSettings::SetMusic(engine(), lvl); }
void OptionsWindow::SetSensivity(float sens) { PlayerSettings::SetSensitivity(engine(), sens); }

void OptionsWindow::OnPrivacyButtonPress() {
    if (engine().pages) engine().pages->Open(privacyPolicyAddress);
}

void OptionsWindow::OnCloseButtonClick() { gameObject->SetActive(false); }
