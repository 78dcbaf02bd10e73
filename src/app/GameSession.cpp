#include "app/GameSession.h"

#include "app/SaveNames.h"
#include "engine/store/DefaultSavePath.h"
#include "engine/store/SqliteStore.h"
#include "game/scenes/GameScenes.h"

namespace {
// Saves gather for this long of real time before they go to the file together: a killed game loses
// at most that much play, and a frame never waits for more than one commit.
constexpr double kSaveCommitSeconds = 0.05;
}  // namespace

std::string ResolveStorePath(const std::string& requested) {
    return requested.empty() ? DefaultSavePath(kSaveFolderName) : requested;
}

GameSession::GameSession(const std::string& storePath, uint64_t seed, const GameContent& content, int64_t clockOffsetTicks) {
    saved = SqliteStore::Open(ResolveStorePath(storePath), kSaveCommitSeconds);
    clock.offsetTicks = clockOffsetTicks;
    engine.store = saved.get();
    engine.clock = &clock;
    engine.random.Seed(seed);
    engine.haptics = &silentHaptics;
    engine.pages = &silentPages;
    engine.audio = &audio;
    RegisterGameScenes(engine, content);
    engine.LoadScene(kStartupScene);
}

GameSession::~GameSession() { Quit(); }

void GameSession::Quit() {
    engine.Shutdown();
    engine.store = nullptr;
    saved.reset();
}

void GameSession::Crash() {
    engine.Abandon();
    engine.store = nullptr;
    saved.reset();
}
