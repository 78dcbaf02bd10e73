/*
 * Runs the boss widget from filling its bar to summoning the boat and cleaning up afterwards.
 * Update adopts the spawner's next boss, counts its wait and enables the button; OnBossFightClick
 * spawns the boat and switches music, sky, sharknado and arrow to the fight. LoseFight reverses
 * those switches, called by the swim-out event or by Update when the summoned boat has vanished.
 * The flag bFight spans summon to cleanup and stops the wait from counting in between.
 */
#include "game/combat/BossFightManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/SharknadoUI.h"
#include "game/combat/ArrowDirection.h"
#include "game/combat/BossBoat.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/world/SkyManager.h"

namespace {
bool OwnsSharkOne(Engine& engine) { return engine.store && engine.store->GetInt("Shark-1") == 1; }
}  // namespace

void BossFightManager::Wake() {
    ShowWidget(false);
    if (bossSpawnManager) swimOut = bossSpawnManager->OnPlayerSwimOut.Subscribe(this, [this] { LoseFight(); });
}

void BossFightManager::Start() {
    if (startBossFightButton) click = startBossFightButton->OnClick.Subscribe(this, [this] { OnBossFightClick(); });
    if (!bTutorial && currentBoss) ShowWidget(OwnsSharkOne(engine()));
}

void BossFightManager::ShowWidget(bool show) {
    if (bossFightUI) bossFightUI->SetActive(show);
}

// Asks both the sharknado itself and the shark's state, so either one is enough to hide the widget
// and block a summon.
bool BossFightManager::SharknadoRuns() const {
    const PlayerController* player = GameCore::instance ? GameCore::instance->playerController : nullptr;
    return (sharknado && sharknado->bSharknadoActive) || (player && player->currentState == SharkState::Sharknado);
}

bool BossFightManager::Ready() const { return currentBoss && timer >= currentBoss->timeToSpawn; }

void BossFightManager::Update() {
    // A summoned boat that went away without a swim-out (removed by other means) ends the summon.
    const PlayerController* player = GameCore::instance ? GameCore::instance->playerController : nullptr;
    // While the shark is in its boss fight state a missing boat does not end the summon here.
    if (bFight && bossSpawnManager && !bossSpawnManager->currentBoss && player && player->currentState != SharkState::BossFight)
        LoseFight();
    if (bossKillCounter && GameCore::instance) bossKillCounter->text = std::to_string(GameCore::instance->currentBossID);
    if (bTutorial) return;
    if (currentBoss && currentBoss->bossObject >= 0) {
        // The timer and widget stay untouched during a summon, so the next wait starts from the
        // reset in LoseFight.
        if (bFight) return;
        if (!OwnsSharkOne(engine())) {
            ShowWidget(false);
            return;
        }
        ShowWidget(!SharknadoRuns());
        const float wait = currentBoss->timeToSpawn;
        if (wait <= 0 && !warnedZeroWait) {
            Log::Warning("boss widget: boss with a wait of %g s; it is ready at once", static_cast<double>(wait));
            warnedZeroWait = true;
        }
        // With a wait of 60 and 15 seconds counted the bar shows 0.25. A wait of zero or less
        // skips the division and shows a full bar.
        if (fillBar) fillBar->fillAmount = wait > 0 ? std::clamp(timer / wait, 0.0f, 1.0f) : 1.0f;
        timer += time().deltaTime;
        const bool ready = timer >= wait;
        // The fill above was worked out before this frame's time was added, so the bar is topped
        // up on the frame the button appears.
        if (fillBar && ready) fillBar->fillAmount = 1;
        if (startBossFightButton) startBossFightButton->gameObject->SetActive(ready);
        if (sharkIcon) sharkIcon->color = ready ? sharkFilled : sharkUnfilled;
        return;
    }
    // Reached without a boss, or with one whose look is below 0; the spawner is then asked again,
    // and counting starts on a later frame.
    ShowWidget(false);
    if (BossInfo* next = bossSpawnManager ? bossSpawnManager->GetNextBoss() : nullptr) {
        currentBoss = next;
        ShowWidget(OwnsSharkOne(engine()) && !SharknadoRuns());
    }
}

void BossFightManager::OnBossFightClick() {
    // Repeats the conditions at the press, since the button's own visibility does not cover a
    // sharknado that has begun or a summon already running.
    if (bFight || !Ready() || !bossSpawnManager || SharknadoRuns()) return;
    scene().System<BossWeather>().OnPlayerStartedBossFight.Invoke();
    if (sharknado) sharknado->bShouldWork = false;
    bFight = true;
    if (SFXManager::instance) SFXManager::instance->StartPlayBossFightMusic();
    bossSpawnManager->SpawnBossObject(10);
    if (skyManager) skyManager->bBossFight = true;
    ShowWidget(false);
    if (arrowObj) {
        // Read after SpawnBossObject, which is expected to fill this handle. If it is empty the
        // arrow is switched off instead of keeping an old target.
        BossBoat* boat = bossSpawnManager->currentBoss.Get();
        arrowObj->target = boat ? boat->gameObject : nullptr;
        arrowObj->gameObject->SetActive(boat != nullptr);
    }
}

void BossFightManager::LoseFight() {
    scene().System<BossWeather>().OnPlayerLoseBossFight.Invoke();
    if (arrowObj) {
        arrowObj->target = nullptr;
        arrowObj->gameObject->SetActive(false);
    }
    bFight = false;
    if (sharknado) sharknado->bShouldWork = true;
    if (SFXManager::instance) SFXManager::instance->StopPlayBossFightMusic();
    // The spawner is asked afresh, so the result may be the same boss again or none; with none the
    // widget stays hidden.
    currentBoss = bossSpawnManager ? bossSpawnManager->GetNextBoss() : nullptr;
    ShowWidget(currentBoss && OwnsSharkOne(engine()));
    // The next boss needs its full wait again.
    timer = 0;
    if (skyManager) skyManager->bBossFight = false;
}
