#include "game/core/ABTestManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameUtility.h"
#include "game/options/StartupActivation.h"

void ABTestManager::Wake() {
    if (bDeleteSaves) engine().store->DeleteAll();
    if (termsOfServiceButton) termsClick = termsOfServiceButton->OnClick.Subscribe(this, [this] { OpenTermsOfService(); });
    if (privacyButton) privacyClick = privacyButton->OnClick.Subscribe(this, [this] { OpenPrivacy(); });
    if (acceptTermsOfService)
        acceptTermsClick = acceptTermsOfService->OnClick.Subscribe(this, [this] { OnAcceptTermsOfService(); });
    if (acceptGDRPButton) acceptGdrpClick = acceptGDRPButton->OnClick.Subscribe(this, [this] { OnAcceptGDRP(); });
}

void ABTestManager::Start() { StartRoutine(StartUpRoutine()); }

Routine ABTestManager::StartUpRoutine() {
    co_await WaitSeconds(1.0);
    loadSceneOperation = engine().LoadSceneAsync(1);
    loadSceneOperation->allowSceneActivation = false;
    if (engine().store->GetInt("bAcceptPrivacyAndTerms") == 0 && termsOfServiceWindow)
        termsOfServiceWindow->SetActive(true);
}

std::string ABTestManager::LoadingLine(float progress) {
    char number[32];
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(progress * 100.0f));
    return std::string("Ocean is loading - ") + number + "%";
}

void ABTestManager::Update() {
    if (loadSceneOperation && loadingText) loadingText->text = LoadingLine(loadSceneOperation->progress);
}

void ABTestManager::OpenPrivacy() {
    if (engine().pages) engine().pages->Open(privacyPolicyAddress);
}

void ABTestManager::OpenTermsOfService() {
    if (engine().pages) engine().pages->Open(termsOfServiceAddress);
}

void ABTestManager::OnAcceptTermsOfService() {
    engine().store->SetInt("bAcceptPrivacyAndTerms", 1);
    if (termsOfServiceWindow) termsOfServiceWindow->SetActive(false);
}

void ABTestManager::OnAcceptGDRP() {
    const bool personalised = adsPersonalizationToggle && adsPersonalizationToggle->isOn();
    engine().store->SetInt("bGDRP", personalised ? 2 : 1);
    if (gdrpWindow) gdrpWindow->SetActive(false);
    LoadGame();
}

void ABTestManager::LoadGame() {
    // A second start would only race the first to the same activation.
    if (startPlayRunning) return;
    startPlayRunning = true;
    StartRoutine(startPlay());
}

Routine ABTestManager::startPlay() { co_await StartupActivation::ActivateWhenLoaded(loadSceneOperation); }

void ABTestManager::ProcessData(const std::string& json) {
    gameOptions = ABTestListFromJson(json);
    TryToEnterABTest();
}

int ABTestManager::PickVariant(const std::vector<ABTest>& tests, float u) {
    if (tests.empty()) return -1;
    const float target = u * 100.0f;
    int total = 0;
    for (size_t i = 0; i < tests.size(); i++) {
        total += tests[i].panel_size;
        if (static_cast<float>(total) >= target) return static_cast<int>(i);
    }
    return static_cast<int>(tests.size()) - 1;
}

void ABTestManager::TryToEnterABTest() {
    KeyValueStore& store = *engine().store;
    if (GameUtility::YoNReal100(engine().random, gameOptions.DefaultValues.AB_test_users)) {
        if (gameOptions.ABTests.empty()) return;
        const int chosen = PickVariant(gameOptions.ABTests, engine().random.Value());
        const ABTest& test = gameOptions.ABTests[static_cast<size_t>(chosen)];
        Log::Info("ENTERED AB TEST-%s", test.id.c_str());
        store.SetInt("ABTestFirstTime", 1);
        SaveAbTestValues(test.values);
        GameOptions::defaultproperties = test.values;
    } else {
        Log::Info("NOT ENTERED THE AB TEST");
        store.SetInt("ABTestFirstTime", 1);
        GameOptions::defaultproperties = gameOptions.DefaultValues;
        SaveAbTestValues(gameOptions.DefaultValues);
    }
    LoadGame();
}

void ABTestManager::SaveAbTestValues(const DefaultParameters& abParam) {
    engine().store->SetString("gameOptionsJSON", ToJson(abParam));
}

DefaultParameters ABTestManager::LoadAbTestValues() {
    return DefaultParametersFromJson(engine().store->GetString("gameOptionsJSON"));
}

Routine ABTestManager::getDataFromServer() { co_await NextFrame(); }
