/*
 * Loads scene 1 with its activation held back, shows the progress and starts the activation once.
 * Without bWaitForAge the routine calls LoadGame itself; otherwise the call comes from
 * CoppaSettings::SetCoppa.
 */
#include "game/options/MainMenuSimple.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/options/StartupActivation.h"

void MainMenuSimple::Wake() {
    // Erasing belongs here and not after the store call in Start, where it would take the
    // first-launch answers with it.
    if (bDeleteSaves) engine().store->DeleteAll();
    // Our engine gathers no usage statistics or performance reports, so there is nothing to switch off.
    Log::Info("start-up: no usage analytics or performance reporting to switch off");
}

void MainMenuSimple::Start() {
    engine().time.targetFrameRate = 120;
    StartupActivation::StoreFirstLaunchAnswers(*engine().store);
    StartRoutine(StartUpRoutine());
}

Routine MainMenuSimple::StartUpRoutine() {
    co_await WaitSeconds(1.0);
    loadSceneOperation = engine().LoadSceneAsync(1);
    loadSceneOperation->allowSceneActivation = false;
    if (!bWaitForAge) LoadGame();
}

void MainMenuSimple::Update() {
    // Until the routine has waited its second there is no load to read progress from.
    if (loadSceneOperation && loadingText) loadingText->text = StartupActivation::LoadingLine(loadSceneOperation->progress);
}

void MainMenuSimple::LoadGame() {
    if (activationStarted) return;
    activationStarted = true;
    StartRoutine(StartupActivation::ActivateWhenLoaded(loadSceneOperation));
}
