/*
 * Shared steps of the lighter start-up controllers: the text of the loading line, the wait that
 * lets the loaded scene activate, and the storing of assumed first-launch answers.
 */
#include "game/options/StartupActivation.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace StartupActivation {
std::string LoadingLine(float progress) {
    // Rounds instead of cutting off: 0.9f is slightly under 0.9, and a plain cast would show 89%.
    const long percent = std::lrint(static_cast<double>(progress) * 100.0);
    return "Ocean is loading - " + std::to_string(percent) + "%";
}

Routine ActivateWhenLoaded(const std::shared_ptr<SceneLoad>& load) {
    co_await NextFrame();
    for (;;) {
        // Looks at the owner's pointer afresh each frame, so a load assigned later is noticed.
        if (!load) {
            co_await NextFrame();
            continue;
        }
        if (load->isDone) co_return;
        if (load->progress >= 0.9f) {
            co_await WaitSeconds(0.4);
            load->allowSceneActivation = true;
            co_await NextFrame();
            // After the two frames the loop checks isDone again; if the load is still unfinished
            // it repeats the 0.4 s wait.
            co_await NextFrame();
        } else {
            co_await NextFrame();
        }
    }
}
void StoreFirstLaunchAnswers(KeyValueStore& store) {
    store.SetInt("bAcceptPrivacyAndTerms", 1);
    // An earlier 1 or 2 is kept; just 0 becomes 1.
    if (store.GetInt("bGDRP") == 0) store.SetInt("bGDRP", 1);
}
}  // namespace StartupActivation
