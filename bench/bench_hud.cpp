// The eat-credit path: a prey's coin popup from its spawn to the moment its coins reach the wallet.
#include <benchmark/benchmark.h>

#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/scenes/GameContent.h"
#include "game/ui/Hud.h"
#include "game/ui/PopupDrawManagerUI.h"

namespace {
// The game scene's core and HUD without the world, so the figures are the popups' own.
void BuildHudScene(Scene& scene, const GameContent& content) {
    GameObject* coreObject = scene.CreateObject("GameCore");
    auto* core = coreObject->AddComponent<GameCore>();
    auto* level = coreObject->AddComponent<LevelManager>();
    level->defaultScoreAmount = content.defaultScoreAmount;
    level->scoreAddPerLvl = content.scoreAddPerLvl;
    core->levelManager = level;
    // Addresses of the core's three pointers, so the loop can fill them by index. Order in the
    // content decides the role: entry 0 becomes size, 1 speed, 2 strength. Extra entries are
    // ignored, and with fewer than three the remaining pointers are left as they were.
    GameAttribute** slots[3] = {&core->sizeAttribute, &core->speedAttribute, &core->strengthAttribute};
    for (size_t i = 0; i < 3 && i < content.attributes.size(); i++) {
        auto* a = scene.CreateObject(content.attributes[i].name + "Attribute", coreObject)->AddComponent<GameAttribute>();
        a->attributeName = content.attributes[i].name;
        a->priceCurve = content.attributes[i].priceCurve;
        *slots[i] = a;
    }
    // Comes last because the HUD is handed a core whose level manager and attributes are already
    // set.
    BuildHud(scene, core);
}

struct Game {
    // The engine keeps raw pointers to these services, so they are declared before it and
    // destroyed after it.
    MemoryStore store;
    ManualClock clock;
    CountingHaptics haptics;
    Engine engine;
    GameContent content;
    bool ok = false;

    Game() {
        engine.store = &store;
        engine.clock = &clock;
        engine.haptics = &haptics;
        std::string error;
        // Returning here leaves `ok` false with no scene loaded, which the benchmarks check before
        // touching the core.
        if (!LoadGameContent(DefaultContentFolder(), content, error)) return;
        const GameContent c = content;
        engine.RegisterScene(7, "Hud", [c](Scene& s) { BuildHudScene(s, c); });
        engine.LoadScene(7);
        engine.Tick(1.0 / 120.0);
        ok = GameCore::instance && GameCore::instance->popupDrawManager;
    }
    // The destructor body runs before any member is destroyed, so the scene shuts down while its
    // services still exist.
    ~Game() { engine.Shutdown(); }
};

// One popup at a time: spawn, 0.4 s of frames at 120 a second, credit.
void BM_CoinPopupSpawnToCredit(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError("the game scene did not build");
        return;
    }
    // Read only after `ok`, which proves that both the instance and its popup manager are
    // non-null.
    GameCore* core = GameCore::instance;
    for (auto _ : state) {
        const int before = core->moneyAmount();
        core->popupDrawManager->ShowCurrencyEarnPopup3D(3, {0, 0, 0});
        int frames = 0;
        // Any change of the balance ends the wait. The 240-frame cap is 2 s of game time, against
        // about 48 frames for a 0.4 s popup.
        while (core->moneyAmount() == before && frames < 240) {
            game.engine.Tick(1.0 / 120.0);
            frames++;
        }
        if (core->moneyAmount() == before) state.SkipWithError("the popup never credited");
        // Overwritten each iteration, so the report shows the last popup's frame count.
        state.counters["framesToCredit"] = frames;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoinPopupSpawnToCredit)->Unit(benchmark::kMicrosecond);

// Many prey eaten at once: `range(0)` popups in flight together, until all have credited.
void BM_CoinPopupsInFlight(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError("the game scene did not build");
        return;
    }
    GameCore* core = GameCore::instance;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Taken afresh each iteration because the wallet keeps growing: 10 popups of 3 coins from
        // a balance of 30 give a target of 60.
        const int target = core->moneyAmount() + 3 * count;
        for (int i = 0; i < count; i++) core->popupDrawManager->ShowCurrencyEarnPopup3D(3, {0, 0, 0});
        // No tick runs between the spawns, so the whole batch starts together and shares one
        // 240-frame limit.
        for (int frames = 0; core->moneyAmount() < target && frames < 240; frames++) game.engine.Tick(1.0 / 120.0);
        if (core->moneyAmount() < target) state.SkipWithError("popups never credited");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CoinPopupsInFlight)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
