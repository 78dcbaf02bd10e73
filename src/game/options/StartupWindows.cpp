/*
 * Runs the first-launch windows. Wake connects the buttons, Update keeps the loading line in step
 * with the background load, and the accept handlers store an answer and close their window.
 * Accepting the consent window also calls LoadGame, which the derived controller supplies.
 */
#include "game/options/StartupWindows.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void StartupWindows::Wake() {
    // Runs before the buttons are connected, so no answer given through them can be erased by it.
    if (bDeleteSaves) engine().store->DeleteAll();
    if (termsOfServiceButton) termsClick = termsOfServiceButton->OnClick.Subscribe(this, [this] { OpenTermsOfService(); });
    if (privacyButton) privacyClick = privacyButton->OnClick.Subscribe(this, [this] { OpenPrivacy(); });
    if (acceptTermsOfService)
        acceptTermsClick = acceptTermsOfService->OnClick.Subscribe(this, [this] { OnAcceptTermsOfService(); });
    if (acceptGDRPButton) acceptGdrpClick = acceptGDRPButton->OnClick.Subscribe(this, [this] { OnAcceptGDRP(); });
}

void StartupWindows::Update() {
    // Leaves the line as it was built until a load has been started.
    if (loadSceneOperation && loadingText) loadingText->text = LoadingText(loadSceneOperation->progress);
}

void StartupWindows::OpenPrivacy() {
    if (engine().pages) engine().pages->Open(privacyPolicyAddress);
}

void StartupWindows::OpenTermsOfService() {
    if (engine().pages) engine().pages->Open(termsOfServiceAddress);
}

void StartupWindows::OnAcceptTermsOfService() {
    engine().store->SetInt("bAcceptPrivacyAndTerms", 1);
    if (termsOfServiceWindow) termsOfServiceWindow->SetActive(false);
}

void StartupWindows::OnAcceptGDRP() {
    // A missing toggle counts as not personalised, so 1 is stored.
    const bool personalised = adsPersonalizationToggle && adsPersonalizationToggle->isOn();
    engine().store->SetInt("bGDRP", personalised ? 2 : 1);
    if (gdrpWindow) gdrpWindow->SetActive(false);
    // Comes last, so the answer is already in the store when the controller starts the game.
    LoadGame();
}
