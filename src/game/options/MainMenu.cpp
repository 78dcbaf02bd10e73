#include "game/options/MainMenu.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/options/StartupActivation.h"

void MainMenu::Wake() {
    if (bDeleteSaves) engine().store->DeleteAll();
    if (termsOfServiceButton) termsClick = termsOfServiceButton->OnClick.Subscribe(this, [this] { OpenTermsOfService(); });
    if (privacyButton) privacyClick = privacyButton->OnClick.Subscribe(this, [this] { OpenPrivacy(); });
    if (acceptTermsOfService)
        acceptTermsClick = acceptTermsOfService->OnClick.Subscribe(this, [this] { OnAcceptTermsOfService(); });
    if (acceptGDRPButton) acceptGdrpClick = acceptGDRPButton->OnClick.Subscribe(this, [this] { OnAcceptGDRP(); });
}

void MainMenu::Start() {
    engine().time.targetFrameRate = 120;
    StartupActivation::StoreFirstLaunchAnswers(*engine().store);
    StartRoutine(StartUpRoutine());
}

Routine MainMenu::StartUpRoutine() {
    co_await WaitSeconds(1.0);
    loadSceneOperation = engine().LoadSceneAsync(1);
    loadSceneOperation->allowSceneActivation = false;
    if (engine().store->GetInt("bAcceptPrivacyAndTerms") == 0) {
        if (termsOfServiceWindow) termsOfServiceWindow->SetActive(true);
    } else if (engine().store->GetInt("bGDRP") != 0) {
        LoadGame();
    }
}

void MainMenu::Update() {
    if (loadSceneOperation && loadingText) loadingText->text = StartupActivation::LoadingLine(loadSceneOperation->progress);
}

void MainMenu::OpenPrivacy() {
    if (engine().pages) engine().pages->Open(privacyPolicyAddress);
}

void MainMenu::OpenTermsOfService() {
    if (engine().pages) engine().pages->Open(termsOfServiceAddress);
}

void MainMenu::OnAcceptTermsOfService() {
    engine().store->SetInt("bAcceptPrivacyAndTerms", 1);
    if (termsOfServiceWindow) termsOfServiceWindow->SetActive(false);
    if (engine().store->GetInt("bGDRP") != 0) LoadGame();
}

void MainMenu::OnAcceptGDRP() {
    const bool personalised = adsPersonalizationToggle && adsPersonalizationToggle->isOn();
    engine().store->SetInt("bGDRP", personalised ? 2 : 1);
    if (gdrpWindow) gdrpWindow->SetActive(false);
    LoadGame();
}

void MainMenu::LoadGame() {
    // Both starts would act on the same load; one routine is enough.
    if (activationStarted) return;
    activationStarted = true;
    StartRoutine(StartupActivation::ActivateWhenLoaded(loadSceneOperation));
}
