/*
 * Loads scene 1 behind the start-up windows and settles which game options this run uses.
 * ProcessData parses the options document, draws the player in or out of the test, then stores and
 * publishes the chosen set. LoadGame ends that path by starting the routine that activates the
 * loaded scene.
 */
#include "game/core/ABTestManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameUtility.h"
#include "game/options/StartupActivation.h"

void ABTestManager::Start() { StartRoutine(StartUpRoutine()); }

Routine ABTestManager::StartUpRoutine() {
    co_await WaitSeconds(1.0);
    loadSceneOperation = engine().LoadSceneAsync(1);
    // Held back so that the scene can load without taking over while the player is still at the
    // windows.
    loadSceneOperation->allowSceneActivation = false;
    if (engine().store->GetInt("bAcceptPrivacyAndTerms") == 0 && termsOfServiceWindow)
        termsOfServiceWindow->SetActive(true);
}

std::string ABTestManager::LoadingLine(float progress) {
    char number[32];
    // Trailing zeros are dropped: 0.5 reads "50%", 0.125 reads "12.5%".
    std::snprintf(number, sizeof number, "%.7g", static_cast<double>(progress * 100.0f));
    return std::string("Ocean is loading - ") + number + "%";
}

void ABTestManager::LoadGame() {
    // A second start would only race the first to the same activation.
    if (startPlayRunning) return;
    // Not cleared again, so one manager starts play once at most.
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
        // Shares of 25, 25 and 50 with u = 0.6 give a target of 60; the running totals 25, 50, 100
        // first reach it at index 2.
        if (static_cast<float>(total) >= target) return static_cast<int>(i);
    }
    return static_cast<int>(tests.size()) - 1;
}

void ABTestManager::TryToEnterABTest() {
    KeyValueStore& store = *engine().store;
    if (GameUtility::YoNReal100(engine().random, gameOptions.DefaultValues.AB_test_users)) {
        if (gameOptions.ABTests.empty()) return;
        // The list is not empty here, so the pick cannot be -1 and the cast below holds.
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
    // Comes after the options are published, so the game scene starts with them in place.
    LoadGame();
}

void ABTestManager::SaveAbTestValues(const DefaultParameters& abParam) {
    engine().store->SetString("gameOptionsJSON", ToJson(abParam));
}

DefaultParameters ABTestManager::LoadAbTestValues() {
    // Options absent from the stored text come back at their defaults.
    return DefaultParametersFromJson(engine().store->GetString("gameOptionsJSON"));
}

Routine ABTestManager::getDataFromServer() { co_await NextFrame(); }
