/*
 * Runs one ability's charge as a small state machine driven by Update: full, draining while on,
 * empty, recharging, full again. Button clicks and the space key meet in Toggle, which calls the
 * virtual EnableAbility or DisableAbility, so a derived effect follows the same path. Both the
 * recharge timer and a granted reward end in ChargeAbility. The charge reaches the store when the
 * ability is switched off.
 */
#include "game/abilities/SnakeAbilityController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/Engine.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/abilities/AbilityButtonController.h"
#include "game/abilities/AbilityChargeWindow.h"
#include "game/audio/SFXManager.h"

namespace {
// Both key tables are indexed by the value of SnakeAbilities, so their order must follow the enum.
// Changing a text loses the progress stored under it.
constexpr const char* kChargeKeys[kSnakeAbilities] = {"SnakeRushAmount", "SnakePumpAmount", "SnakeLaserAmount",
                                                      "SnakeFireBreathAmount", "SnakeGrowAmount"};
constexpr const char* kFreeKeys[kSnakeAbilities] = {"bFirstSnakerush", "bFirstSnakepump", "bFirstSnakelaser",
                                                    "bFirstSnakeFireBreath", "bFirstSnakeGrow"};
// A value outside the enum lands on the first or last entry instead of reading past the tables.
int Slot(SnakeAbilities type) { return std::clamp(static_cast<int>(type), 0, kSnakeAbilities - 1); }
}  // namespace

const char* SnakeAbilityController::ChargeKey(SnakeAbilities type) { return kChargeKeys[Slot(type)]; }
const char* SnakeAbilityController::FreeChargeKey(SnakeAbilities type) { return kFreeKeys[Slot(type)]; }

void SnakeAbilityController::Configure(const AbilityContent& content) {
    abilityType = content.abilityType;
    abilityName = content.abilityName;
    abilityDesc = content.abilityDesc;
    maxSeconds = content.maxSeconds;
    timeToRecharge = content.timeToRecharge;
    tags = content.tags;
    reward = content.reward;
}

// Configure has to run first: the keys come from abilityType and the starting charge from
// maxSeconds.
void SnakeAbilityController::Wake() {
    abilityChargeAmountKey = ChargeKey(abilityType);
    abilityFreeChargeKey = FreeChargeKey(abilityType);
    if (!Usable())
        Log::Warning("abilities: %s has a full charge of %g s; it shows empty and cannot be switched on",
                     AbilityName(abilityType), maxSeconds);
    KeyValueStore& store = *engine().store;
    // Until the first charge every start begins full.
    seconds = store.GetInt(abilityFreeChargeKey) != 0 ? store.GetFloat(abilityChargeAmountKey) : maxSeconds;
    // Written as a negation so that a stored NaN also counts as empty.
    if (!(seconds > 0)) {
        seconds = 0;
        bEmpty = true;
        ShowEmpty(true);
    }
}

void SnakeAbilityController::Start() {
    if (abilityButtonController) {
        if (abilityButtonController->activeButton)
            activeClick = abilityButtonController->activeButton->OnClick.Subscribe(this, [this] { OnActiveButtonClick(); });
        if (abilityButtonController->emptyActiveButton)
            emptyClick = abilityButtonController->emptyActiveButton->OnClick.Subscribe(this, [this] { OnEmptyActiveButtonClick(); });
    }
    if (GameAdsManager::instance) GameAdsManager::instance->SetGrant(reward, this, [this] { ChargeAbility(); });
}

void SnakeAbilityController::Update() {
    const float dt = time().deltaTime;
    // Recharging goes on even when the current shark does not carry the ability, because this
    // block stands before the bActivated check.
    if (bRecharing) {
        rechargeTimer -= dt;
        // With 60 s to recharge and 45 s left the fill is 1 - 45/60 = 0.25; a recharge time of
        // zero shows full instead of dividing by zero.
        if (abilityButtonController && abilityButtonController->fillUpImg)
            abilityButtonController->SetFill(timeToRecharge > 0 ? 1 - rechargeTimer / timeToRecharge : 1);
        if (rechargeTimer <= 0) {
            bRecharing = false;
            ChargeAbility();
        }
    }
    if (!bActivated) return;
    if (!Usable()) {
        // Nothing to drain or refill: the button stays empty and off.
        if (abilityButtonController) {
            abilityButtonController->bActive = false;
            abilityButtonController->SetChargeAmount(0);
        }
        return;
    }
    if (seconds <= 0) {
        seconds = 0;
        // Starts the timer once per empty charge; without the check it would restart every frame
        // and never run out.
        if (!bRecharing) {
            bEmpty = true;
            rechargeTimer = timeToRecharge;
            bRecharing = true;
            ShowEmpty(true);
        }
    }
    // The virtual call lets a derived ability stop its effect, and stores the charge just set to
    // zero.
    if (bEmpty && bActive) {
        bActive = false;
        DisableAbility();
        ShowEmpty(true);
    }
    if (engine().input.spaceDown) Toggle();
    if (abilityButtonController) {
        abilityButtonController->bActive = bActive;
        // During a recharge the fill set above must stand, as the charge share is still zero.
        if (!bRecharing) abilityButtonController->SetChargeAmount(ChargeShare());
    }
    // Draining comes last, so a charge that drops below zero here is set to zero and handled in
    // the next frame.
    if (bActive) seconds -= dt;
}

// Ends a running recharge as well, so a reward granted halfway is not followed by a second refill.
// Any refill, the timed one included, marks the free charge as used.
void SnakeAbilityController::ChargeAbility() {
    bRecharing = false;
    engine().store->SetInt(abilityFreeChargeKey, 1);
    bEmpty = false;
    seconds = maxSeconds;
    ShowEmpty(false);
    if (abilityWindow) abilityWindow->CloseWindow();
}

void SnakeAbilityController::DisableAbility() {
    bActive = false;
    engine().store->SetFloat(abilityChargeAmountKey, seconds);
}

void SnakeAbilityController::ActivateAbility() {
    bActivated = true;
    if (mainUIElement) mainUIElement->SetActive(true);
}

void SnakeAbilityController::DeactivateAbility() {
    bActivated = false;
    if (mainUIElement) mainUIElement->SetActive(false);
}

void SnakeAbilityController::Toggle() {
    // An empty or unusable charge never switches on; switching off is always allowed.
    if (!bActive && (bEmpty || !Usable())) return;
    // The flag flips before the virtual call, so an override already sees the new state.
    bActive = !bActive;
    if (bActive) EnableAbility();
    else DisableAbility();
}

void SnakeAbilityController::OnActiveButtonClick() {
    if (SFXManager::instance) SFXManager::instance->PlayUIClickSound();
    if (engine().haptics) engine().haptics->Play(HapticPreset::HeavyImpact);
    Toggle();
}

void SnakeAbilityController::OnEmptyActiveButtonClick() {
    if (!abilityWindow) return;
    // A missing key reads as 0, so the window offers the free charge until the first refill has
    // set it to 1.
    const bool bFree = engine().store->GetInt(abilityFreeChargeKey) == 0;
    abilityWindow->SetupWindow(this, abilityName, abilityDesc, abilityType, tags, reward, bFree);
}

void SnakeAbilityController::OnCloseButtonClick() {
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    if (SFXManager::instance) SFXManager::instance->PlayUIClickSound();
    if (abilityWindow) abilityWindow->CloseWindow();
}

void SnakeAbilityController::RequestCharge() {
    if (GameAdsManager::instance) GameAdsManager::instance->ShowRewardVideo(reward);
    else Log::Warning("abilities: no reward dispatcher; %s is not charged", AbilityName(abilityType));
}

void SnakeAbilityController::ShowEmpty(bool empty) {
    if (abilityButtonController && abilityButtonController->empty) abilityButtonController->empty->SetActive(empty);
}
