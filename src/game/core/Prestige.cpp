/*
 * Shows what a prestige would give and carries it out on confirmation. The gain comes from a curve
 * read at the size attribute's level and is added to the multiplier the game core holds.
 * PrestigeNow stores the sum, resets the run and starts a delayed routine that commits the store
 * and loads the start-up scene. From then on bRestarting keeps the window open and prevents a
 * second restart.
 */
#include "game/core/Prestige.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/GameWindowObject.h"

std::string PrestigeManager::Format(float multiplier) {
    char text[48];
    // The largest float needs 39 digits, a point, three decimals, a sign and the terminator, 45
    // characters in all, so 48 hold any value.
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(multiplier));
    return text;
}

void PrestigeManager::Wake() {
    if (prestigeButton) openClick = prestigeButton->OnClick.Subscribe(this, [this] { OpenPrestigeWindow(); });
    if (closeButton) closeClick = closeButton->OnClick.Subscribe(this, [this] { CloseWindow(); });
    if (prestigeNowButton) confirmClick = prestigeNowButton->OnClick.Subscribe(this, [this] { PrestigeNow(); });
}

void PrestigeManager::Start() { RefreshButton(); }

void PrestigeManager::RefreshButton() {
    // Falls back to 1, the neutral multiplier, when nothing is stored yet.
    if (buttonPrestigeTxt) buttonPrestigeTxt->text = Format(engine().store->GetFloat("Prestige", 1)) + "x";
}

float PrestigeManager::CalculatePrestigeAmount() const {
    // With no size attribute the curve is read at 0.
    return prestigeCurve.Evaluate(sizeAtt ? static_cast<float>(sizeAtt->currentLvl) : 0.0f);
}

void PrestigeManager::OpenPrestigeWindow() {
    RefreshButton();
    const float current = GameCore::instance ? GameCore::instance->currentPrestige : 1.0f;
    const float add = CalculatePrestigeAmount();
    if (currentPrestigeTxt) currentPrestigeTxt->text = Format(current);
    if (addPrestigeTxt) addPrestigeTxt->text = Format(add);
    if (finalPrestigeTxt) finalPrestigeTxt->text = Format(current + add);
    if (mainWindow) mainWindow->ShowWindow();
}

void PrestigeManager::CloseWindow() {
    if (!bRestarting && mainWindow) mainWindow->CloseWindow();
}

void PrestigeManager::PrestigeNow() {
    GameCore* core = GameCore::instance;
    if (!core) {
        Log::Warning("prestige: no game core in this scene; nothing reset");
        return;
    }
    if (mainWindow) mainWindow->ShowWindow();
    // A second confirm before the restart writes the same multiplier again: both add to the one the
    // run started with.
    const float next = core->currentPrestige + CalculatePrestigeAmount();
    KeyValueStore& store = *engine().store;
    store.SetFloat("Prestige", next);
    core->ResetGameStats();
    store.SetInt("bResetPrestige", 1);
    // Placed after the writes: a repeated confirm stores and resets again but starts no second
    // routine.
    if (bRestarting) return;
    bRestarting = true;
    Log::Info("prestige: %.3f -> %.3f; the game starts again", static_cast<double>(core->currentPrestige),
              static_cast<double>(next));
    StartRoutine(RestartRoutine());
}

Routine PrestigeManager::RestartRoutine() {
    co_await WaitRealSeconds(kRestartDelaySeconds);
    // Committed before the load, so the new multiplier and the reset are handed over before the
    // scene changes.
    engine().store->Commit();
    engine().LoadScene(kStartupScene);
}
