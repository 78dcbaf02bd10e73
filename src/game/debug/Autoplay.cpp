#include "game/debug/Autoplay.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameCore.h"
#include "game/debug/AutoPlayer.h"
#include "game/debug/BalanceRecorder.h"
#include "game/scenes/GameScenes.h"

namespace {
// Marks a game scene that already has its player bot.
struct AutoplayMarker : SceneSystem {
    // The scene last marked, so the frames after need no search through its systems; the marker
    // goes with its scene and takes the note along.
    static inline const Scene* marked = nullptr;
    const Scene* scene;
    explicit AutoplayMarker(Scene& s) : scene(&s) { marked = scene; }
    ~AutoplayMarker() override {
        if (marked == scene) marked = nullptr;
    }
};
}  // namespace

void DriveAutoplay(Engine& engine, const AutoplaySettings& settings) {
    if (settings.recorder) settings.recorder->AfterFrame(engine);
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (scene->buildIndex == kStartupScene) {
        std::string ignored;
        UiSystem& ui = scene->System<UiSystem>();
        if (!ui.Tap("TermsAcceptButton", ignored)) ui.Tap("ConsentAcceptButton", ignored);
        return;
    }
    if (scene == AutoplayMarker::marked) return;
    if (scene->buildIndex == kGameScene && !scene->FindSystem<AutoplayMarker>()) {
        scene->System<AutoplayMarker>();
        if (GameCore* core = GameCore::instance) {
            AutoPlayer* bot = core->gameObject->AddComponent<AutoPlayer>();
            bot->profile = settings.profile;
            bot->recorder = settings.recorder;
        }
    }
}
