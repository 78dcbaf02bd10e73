/*
 * Keeps the age, the consent lock and the dimming in step with a slider, then stores the answers
 * and starts the game. Wake subscribes the controls and applies the slider's starting value; later
 * moves pass through OnSliderValueUpdate to the same ApplyAge. Accepting runs SetCoppa, which
 * writes the keys and calls LoadGame on the start-up controller. Widgets that are not set are
 * skipped, but SetCoppa needs a store.
 */
#include "game/options/CoppaSettings.h"

#include <cmath>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/options/MainMenuSimple.h"

// nearbyint follows the current rounding mode, by default halves to even: 16.5 gives 16 and stays
// locked, 17.5 gives 18.
int CoppaSettings::AgeFromSlider(float value) { return static_cast<int>(std::nearbyint(value)); }

void CoppaSettings::Wake() {
    if (termsOfServices) termsClick = termsOfServices->OnClick.Subscribe(this, [this] { OnButtonTermsOfServiceClick(); });
    if (privacyPolicy) privacyClick = privacyPolicy->OnClick.Subscribe(this, [this] { OnButtonPrivacyClick(); });
    if (acceptButton) acceptClick = acceptButton->OnClick.Subscribe(this, [this] { OnAcceptButtonClick(); });
    if (slider) sliderMoved = slider->OnValueChanged.Subscribe(this, [this](float) { OnSliderValueUpdate(); });
    // Until an age is picked the consent stays locked, whatever the toggle was built with.
    ageValue = slider ? AgeFromSlider(slider->value()) : 0;
    ApplyAge();
}

void CoppaSettings::Update() {
    if (currentAge) currentAge->text = std::to_string(ageValue);
}

void CoppaSettings::ShowCoppa() {
    if (coppaWindow) coppaWindow->SetActive(true);
}

void CoppaSettings::OnSliderValueUpdate() {
    ageValue = slider ? AgeFromSlider(slider->value()) : 0;
    ApplyAge();
}

void CoppaSettings::ApplyAge() {
    if (pleaseSelectAge) pleaseSelectAge->SetActive(ageValue == 0);
    // Age 16 is still locked and 17 is the first free one; 0 falls under the same test.
    ageLock = ageValue <= kOldestLocked;
    if (canvasGroup) {
        canvasGroup->alpha = ageLock ? 0.3f : 1.0f;
        canvasGroup->interactable = !ageLock;
    }
    if (adsToggle) {
        adsToggle->SetIsOn(!ageLock);
        adsToggle->interactable = !ageLock;
    }
}

void CoppaSettings::OnAcceptButtonClick() {
    if (acceptButton) {
        if (!acceptButton->interactable) return;
        acceptButton->interactable = false;  // the answer is given once
    }
    SetCoppa();
}

void CoppaSettings::SetCoppa() {
    KeyValueStore& store = *engine().store;
    // A locked age never passes consent on, even if the toggle was switched by code behind the lock.
    const bool consent = !ageLock && adsToggle && adsToggle->isOn();
    // The answers are written before LoadGame, so they are in the store before the game scene can
    // take over. At age 12 COPPASET is 0 and COPPAAGE is 12.
    store.SetInt("bShowCoppa", 1);
    store.SetInt("COPPASET", consent ? 1 : 0);
    store.SetInt("COPPAAGE", ageValue);
    if (mainMenuSimple) mainMenuSimple->LoadGame();
}

void CoppaSettings::OnButtonTermsOfServiceClick() {
    if (engine().pages) engine().pages->Open(termsOfServiceAddress);
}

void CoppaSettings::OnButtonPrivacyClick() {
    if (engine().pages) engine().pages->Open(privacyPolicyAddress);
}
