/*
 * Writes a snapshot of the tutorial into the JSON dump, and leaves `out` untouched in a scene
 * without a RuntimeTutorial. The manager destroys itself once finished or skipped, so a missing
 * one reads as "finished" rather than as an error.
 */
#include "game/tutorial/TutorialDebug.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/tutorial/RuntimeTutorial.h"
#include "game/tutorial/TutorialManager.h"

void DumpTutorial(Engine& engine, nlohmann::json& out) {
    Scene* scene = engine.ActiveScene();
    const RuntimeTutorial* hints = scene ? scene->FindComponent<RuntimeTutorial>() : nullptr;
    if (!hints) return;  // not the game scene
    const TutorialManager* t = scene->FindComponent<TutorialManager>();
    const bool running = t && t->running();
    nlohmann::json d = nlohmann::json::object();
    d["step"] = running ? TutorialStateName(t->currentState) : "finished";
    d["running"] = running;
    // Stays -1 when nothing runs, because the loop's condition includes `running`, which also
    // keeps a null `t` from being read. With two hands active, the higher step wins.
    int hand = -1;
    for (int i = 0; running && i < kTutorialSteps; i++)
        if (t->HandShown(i)) hand = i;
    d["hand"] = hand;
    d["completed"] = engine.store && engine.store->GetInt(TutorialManager::kCompletedKey) != 0;
    nlohmann::json shown = nlohmann::json::array();
    for (const GameObject* hint : {hints->tutorialLevelUp, hints->tutorialSizeUpgrade})
        if (hint && hint->activeInHierarchy()) shown.push_back(hint->name);
    d["hints"] = shown;
    out["tutorial"] = d;
}
