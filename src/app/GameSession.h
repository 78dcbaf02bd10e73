#pragma once
// One run of the game on a saved game: the engine, its services and the two scenes. Restarting
// makes a new session on the same save; the runner's clock offset carries over.
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "game/scenes/GameContent.h"

class KeyValueStore;

class GameSession {
public:
    Engine engine;
    AudioSystem audio;
    SystemClock clock;

    // Opens the save and starts the start-up scene. Haptics and pages default to the silent ones.
    GameSession(const std::string& storePath, uint64_t seed, const GameContent& content, int64_t clockOffsetTicks);
    ~GameSession();

    KeyValueStore& store() { return *saved; }
    // Quits cleanly (every component hears the quit) and closes the save.
    void Quit();
    // Stops at once, as a killed process would: no component hears anything.
    void Crash();

    CountingHaptics silentHaptics;
    RecordingPageOpener silentPages;

private:
    std::unique_ptr<KeyValueStore> saved;
};

std::string ResolveStorePath(const std::string& requested);
