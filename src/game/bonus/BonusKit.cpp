/*
 * Starts and ends a sharknado on the player shark, together with its sounds, and holds small
 * helpers for the popups. A caller asks CanStart first, then Start, and later End; Start itself
 * checks only that a player exists. The shark's currentState decides whether a start is allowed
 * and how an end is carried out.
 */
#include "game/bonus/BonusKit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/SharknadoVortex.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

namespace BonusKit {
void Click(Engine& engine) {
    if (engine.haptics) engine.haptics->Play(HapticPreset::LightImpact);
    if (SFXManager::instance) SFXManager::instance->PlayUIClickSound();
}

std::string Countdown(float secondsLeft) {
    // In the default rounding mode 2.5 gives "2" and 3.5 gives "4"; -0.4 fails the test below and
    // gives "0".
    const double s = std::nearbyint(static_cast<double>(secondsLeft));
    return std::to_string(s > 0 ? static_cast<long long>(s) : 0LL);
}

namespace {
// PlayerController::instance is used only when there is no GameCore; a GameCore without a player
// gives null.
PlayerController* Player() { return GameCore::instance ? GameCore::instance->playerController : PlayerController::instance; }
}  // namespace

bool CanStart(const char* who) {
    PlayerController* p = Player();
    if (!p) {
        Log::Warning("%s: no player shark to spin; the sharknado does not start", who);
        return false;
    }
    if (p->currentState == SharkState::Sharknado) {
        Log::Warning("%s: a sharknado is already running; this start is ignored", who);
        return false;
    }
    if (p->currentState != SharkState::Default) {
        Log::Warning("%s: the shark is busy (state %d); the sharknado does not start", who, static_cast<int>(p->currentState));
        return false;
    }
    return true;
}

void Start() {
    PlayerController* p = Player();
    if (!p) return;
    p->EnableSharknadoEffect();
    if (p->sharkNadoParent)
        if (auto* vortex = p->sharkNadoParent->GetComponent<SharknadoVortex>()) vortex->BeginSpin();
    if (SFXManager::instance) {
        SFXManager::instance->PlaySharknadoActivationSound();
        SFXManager::instance->StartPlaySharknado();
    }
}

void End() {
    PlayerController* p = Player();
    if (p && p->currentState == SharkState::Sharknado) p->DisableSharknadoEffect();
    else if (p) p->LeaveTornado();  // a fight took the shark over: it keeps its state but leaves the tornado
    // Outside the player checks, so the loop stops even when the shark is gone.
    if (SFXManager::instance) SFXManager::instance->StopPlaySharknado();
}
}  // namespace BonusKit
