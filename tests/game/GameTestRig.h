#pragma once
// Runs the real game scenes (or a hand-built one) on an in-memory save.
#include <functional>

#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/TutorialManager.h"

struct GameTestRig {
    // The services outlive the engine: quitting components still save and pulse on the way out.
    MemoryStore store;
    ManualClock clock;
    CountingHaptics haptics;
    RecordingPageOpener pages;
    Engine engine;
    GameContent content;

    GameTestRig() {
        engine.store = &store;
        engine.clock = &clock;
        engine.haptics = &haptics;
        engine.pages = &pages;
        engine.input.screenWidth = 540;
        engine.input.screenHeight = 960;
        // A player past the first-run tutorial; the tutorial's own tests start before it (FirstLaunch).
        TutorialManager::MarkFinished(store);
        std::string error;
        if (!LoadGameContent(DefaultContentFolder(), content, error)) throw std::runtime_error(error);
    }
    // A save that has never seen the tutorial.
    void FirstLaunch() { store.DeleteAll(); }
    void StartGame(int scene = kStartupScene) {
        RegisterGameScenes(engine, content);
        engine.LoadScene(scene);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) engine.Tick(1.0 / 120.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 120.0 + 0.5)); }
    Scene& scene() { return *engine.ActiveScene(); }
    bool Tap(const std::string& name) {
        std::string error;
        return scene().System<UiSystem>().Tap(name, error);
    }
    bool Shown(const std::string& name) {
        GameObject* o = scene().System<UiSystem>().Find(name);
        return o && o->activeInHierarchy();
    }
    // Quits and starts again on the same save, as a restart of the app does.
    void Restart(int scene = kStartupScene) {
        engine.Shutdown();
        engine.LoadScene(scene);
        Frames(1);
    }
};
