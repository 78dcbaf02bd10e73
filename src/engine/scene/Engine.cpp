/*
 * Advances the game one frame per Tick: it updates the clocks, swaps in any scene that is due,
 * runs the active scene's frame, then ends the input frame and lets the store commit. Load
 * requests are only noted when made and carried out at the start of a later Tick, so a component
 * that asks for a new scene is not destroyed in the middle of its own call.
 */
#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

Engine::Engine() = default;

// The store may already be gone when an engine is destroyed (a store commits when it closes anyway).
Engine::~Engine() { EndScenes(); }

void Engine::RegisterScene(int buildIndex, const std::string& name, SceneBuilder build) {
    registered.push_back(Registered{buildIndex, name, std::move(build)});
}

// The first registration of an index wins. The pointer goes into the vector, so a builder must not
// register scenes while it runs.
const Engine::Registered* Engine::Find(int buildIndex) const {
    for (auto& r : registered)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}

std::unique_ptr<Scene> Engine::Build(int buildIndex) {
    const Registered* r = Find(buildIndex);
    if (!r) {
        Log::Error("no scene with index %d", buildIndex);
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(this, buildIndex, r->name);
    r->build(*scene);
    return scene;
}

// The last request before the next Tick wins; a negative index counts as no request.
void Engine::LoadScene(int buildIndex) { pendingImmediate = buildIndex; }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<SceneLoad>();
    op->buildIndex = buildIndex;
    if (!Find(buildIndex)) {
        Log::Error("no scene with index %d to load", buildIndex);
        // This handle is never queued: its progress stays 0 and isDone stays false.
        return op;
    }
    loads.push_back(PendingLoad{op, nullptr});
    return op;
}

void Engine::Replace(std::unique_ptr<Scene> next) {
    if (active) {
        active->Shutdown();
        active.reset();
    }
    // Set before Activate, so components that wake already find the new scene through ActiveScene.
    active = std::move(next);
    if (active) active->Activate();
}

void Engine::AdvanceLoads() {
    for (size_t i = 0; i < loads.size();) {
        PendingLoad& load = loads[i];
        if (!load.scene) {
            // Built in one go on the frame after the request; the load then waits at 0.9.
            load.scene = Build(load.op->buildIndex);
            load.op->progress = 0.9f;
            i++;
            continue;
        }
        if (load.op->allowSceneActivation) {
            // Both are taken out first, because the erase leaves `load` dangling.
            auto op = load.op;
            auto scene = std::move(load.scene);
            loads.erase(loads.begin() + static_cast<long>(i));
            // Any other pending load belonged to the scene being replaced.
            loads.clear();
            op->progress = 1.0f;
            op->isDone = true;
            Replace(std::move(scene));
            return;
        }
        i++;
    }
}

void Engine::Tick(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time.unscaledDeltaTime = static_cast<float>(realSeconds);
    // The cap comes before the scale: 0.5 s with a cap of 0.1 and a timeScale of 2 gives a
    // deltaTime of 0.2.
    const double capped = std::min(realSeconds, static_cast<double>(time.maximumDeltaTime));
    time.deltaTime = static_cast<float>(capped * time.timeScale);
    time.time += time.deltaTime;
    time.unscaledTime += realSeconds;
    time.frameCount++;

    if (pendingImmediate >= 0) {
        const int index = pendingImmediate;
        // Cleared first, so a LoadScene call made while the new scene builds or wakes is kept for
        // the next Tick.
        pendingImmediate = -1;
        loads.clear();
        Replace(Build(index));
    }
    AdvanceLoads();
    if (active) active->Frame();
    input.EndFrame();
    if (store) store->CommitIfDue();
}

void Engine::SetFocus(bool hasFocus) {
    focused = hasFocus;
    if (active) active->NotifyFocus(hasFocus);
    // A phone may end a game in the background without a word: what it saved on the way out counts.
    if (!hasFocus && store) store->Commit();
}

void Engine::SetPaused(bool paused) {
    if (active) active->NotifyPause(paused);
}

void Engine::Shutdown() {
    EndScenes();
    if (store) store->Commit();
}

void Engine::EndScenes() {
    loads.clear();
    if (active) {
        // Must precede Shutdown, which destroys the components that get this call.
        active->NotifyQuit();
        active->Shutdown();
        active.reset();
    }
}

void Engine::Abandon() {
    loads.clear();
    if (active) {
        active->Abandon();
        active.reset();
    }
}
