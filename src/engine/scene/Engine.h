#pragma once
// The root of a running game: time, input, random numbers, the scenes, and the services the
// platform hands in (saved game, clock, haptics, web pages). One per game; tests make their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Services.h"
#include "engine/routine/Time.h"
#include "engine/scene/Scene.h"

class KeyValueStore;
class AudioSystem;

// A background load of a scene: progress runs 0..0.9 while loading and waits at 0.9 until
// activation is allowed; then the new scene replaces the old and the load is done.
struct SceneLoad {
    int buildIndex = -1;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class Engine {
public:
    Time time;
    Input input;
    Random random;
    KeyValueStore* store = nullptr;
    Clock* clock = nullptr;
    Haptics* haptics = nullptr;
    PageOpener* pages = nullptr;
    AudioSystem* audio = nullptr;
    bool quitRequested = false;

    Engine();
    ~Engine();

    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(int buildIndex, const std::string& name, SceneBuilder build);

    // Replaces the active scene at the start of the next frame.
    void LoadScene(int buildIndex);
    // Builds the scene over the next frames; it replaces the active one once allowed.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    Scene* ActiveScene() const { return active.get(); }

    // One frame of `realSeconds` of real time.
    void Tick(double realSeconds);
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    bool hasFocus() const { return focused; }
    // Tells every component the game is quitting, then removes the scene. Nothing is saved here
    // that was not saved already.
    void Shutdown();
    // Drops the scene without any quit handling, as if the process had been killed (the runner's `crash`).
    void Abandon();

private:
    void EndScenes();  // tells the scene the game quits and removes it
    struct Registered {
        int buildIndex;
        std::string name;
        SceneBuilder build;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoad> op;
        std::unique_ptr<Scene> scene;
        int framesWaited = 0;
    };
    const Registered* Find(int buildIndex) const;
    std::unique_ptr<Scene> Build(int buildIndex);
    void Replace(std::unique_ptr<Scene> next);
    void AdvanceLoads();

    std::vector<Registered> registered;
    std::unique_ptr<Scene> active;
    std::vector<PendingLoad> loads;
    int pendingImmediate = -1;
    bool focused = true;
};
