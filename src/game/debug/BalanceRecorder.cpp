#include "game/debug/BalanceRecorder.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/abilities/SharkShopUI.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"

namespace {
constexpr int kSharkIdsToCount = 16;  // more than the roster will hold
int Level(const GameAttribute* a) { return a ? a->currentLvl : 0; }
}  // namespace

const char* BalanceRecorder::Header() {
    return "minute,coins,gems,level,size,speed,strength,bosses,sharks,prestige,prestiges,earned,spent";
}

BalanceRecorder::BalanceRecorder(const std::string& path) : out(std::fopen(path.c_str(), "w")) {
    if (!out) {
        Log::Error("balance: cannot write %s; the minutes of this game are not recorded", path.c_str());
        return;
    }
    std::fprintf(out, "%s\n", Header());
}

BalanceRecorder::~BalanceRecorder() {
    if (out) std::fclose(out);
}

void BalanceRecorder::Join(Engine& engine, int wallet) {
    // A new scene starts from the saved wallet. Coins that changed hands between scenes without an
    // event (a prestige's reset as the scene wakes) are booked here, so the books still balance.
    const long long delta = wallet - lastWallet;
    if (joined && delta != 0) {
        Log::Info("balance: the wallet changed by %lld between two game scenes", delta);
        (delta > 0 ? earned : spent) += delta > 0 ? delta : -delta;
    }
    lastWallet = wallet;
    Note(engine, true);
    if (!joined && out) {
        joined = true;
        WriteRow(0);
    }
    joined = true;
}

void BalanceRecorder::MoneyChanged(int from, int to) {
    const long long delta = static_cast<long long>(to) - from;
    if (delta > 0) earned += delta;
    else spent -= delta;
    lastWallet = to;
}

void BalanceRecorder::Note(Engine& engine, bool full) {
    GameCore* core = GameCore::instance;
    if (!core) return;  // between scenes the last state stands
    state.coins = core->moneyAmount();
    state.gems = core->diamondAmount();
    if (!full) return;
    if (core->levelManager) state.level = core->levelManager->currentLVL;
    state.size = Level(core->sizeAttribute);
    state.speed = Level(core->speedAttribute);
    state.strength = Level(core->strengthAttribute);
    if (static_cast<double>(core->currentPrestige) > state.prestige + 1e-6) state.prestiges++;
    state.prestige = core->currentPrestige;
    if (core->bossSpawnManager && core->bossSpawnManager->bossInfoData)
        bossCount = static_cast<int>(core->bossSpawnManager->bossInfoData->bossDataList.size());
    KeyValueStore& store = *engine.store;
    state.bosses = 0;
    for (int i = 0; i < bossCount; i++) state.bosses += store.GetInt("Boss_" + std::to_string(i)) == 1;
    state.sharks = 1;  // the first shark is always owned
    for (int id = 1; id < kSharkIdsToCount; id++) state.sharks += store.GetInt(SharkShopUI::OwnedKey(id)) == 1;
}

void BalanceRecorder::AfterFrame(Engine& engine) {
    if (!joined || !out) return;
    const bool minuteDone = engine.time.time >= nextMinute * 60.0;
    Note(engine, minuteDone);
    if (minuteDone) WriteRow(nextMinute++);
}

void BalanceRecorder::Finish(Engine& engine) {
    if (!joined || !out) return;
    // The run may stop a frame short of its last minute by the sum of its frame times.
    if (engine.time.time > (nextMinute - 1) * 60.0 + 30.0) {
        Note(engine, true);
        WriteRow(nextMinute++);
    }
    std::fflush(out);
}

void BalanceRecorder::WriteRow(int minute) {
    std::fprintf(out, "%d,%lld,%lld,%d,%d,%d,%d,%d,%d,%.4f,%d,%lld,%lld\n", minute, state.coins, state.gems,
                 state.level, state.size, state.speed, state.strength, state.bosses, state.sharks, state.prestige,
                 state.prestiges, earned, spent);
    earned = spent = 0;
}
