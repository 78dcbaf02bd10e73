/*
 * Loads scene 1 in the background and lets it take over once the terms and consent keys allow it.
 * Start stores the first-launch answers before the routine reads them; after a second the routine
 * starts the load, then shows the terms window or, if bGDRP is set, calls LoadGame.
 */
#include "game/options/MainMenu.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/options/StartupActivation.h"

void MainMenu::Start() {
    engine().time.targetFrameRate = 120;
    StartupActivation::StoreFirstLaunchAnswers(*engine().store);
    StartRoutine(StartUpRoutine());
}

Routine MainMenu::StartUpRoutine() {
    co_await WaitSeconds(1.0);
    loadSceneOperation = engine().LoadSceneAsync(1);
    // Held back so that the scene does not take over before LoadGame starts ActivateWhenLoaded.
    loadSceneOperation->allowSceneActivation = false;
    if (engine().store->GetInt("bAcceptPrivacyAndTerms") == 0) {
        if (termsOfServiceWindow) termsOfServiceWindow->SetActive(true);
    } else if (engine().store->GetInt("bGDRP") != 0) {
        LoadGame();
    }
}

std::string MainMenu::LoadingText(float progress) const { return StartupActivation::LoadingLine(progress); }

void MainMenu::OnAcceptTermsOfService() {
    StartupWindows::OnAcceptTermsOfService();
    if (engine().store->GetInt("bGDRP") != 0) LoadGame();
}

void MainMenu::LoadGame() {
    // Both starts would act on the same load; one routine is enough.
    if (activationStarted) return;
    activationStarted = true;
    StartRoutine(StartupActivation::ActivateWhenLoaded(loadSceneOperation));
}
