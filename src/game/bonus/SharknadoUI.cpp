/*
 * Counts eaten prey toward a requirement, shows the count on a HUD button and, once the
 * requirement is met, lets a press start the sharknado. Wake subscribes to the mouth, the button
 * and the boss fight; their callbacks change foodEated and bSharknadoActive, and Update draws the
 * button from that state and runs the timer. A run ends through Finish, or through
 * DisableSharknado when a boss fight begins, and both empty the meter and set the next
 * requirement. Inside this class the formula is applied at Wake and at those ends, so a level
 * gained in between does not move the goal.
 */
#include "game/bonus/SharknadoUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/BonusKit.h"
#include "game/combat/BossFightUI.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/ui/effects/PingPong.h"

void SharknadoUI::Wake() {
    if (!enabled()) return;  // a meter switched off in the scene stays idle
    GameCore* core = GameCore::instance;
    if (core) sizeAtt = core->sizeAttribute;
    if (core && core->bossFightUI)
        bossFight = core->bossFightUI->OnPlayerStartBossFight.Subscribe(this, [this] { DisableSharknado(); });
    if (buttonTransform) {
        // The scale set in the scene is the resting size; it is read here, before Update starts to
        // overwrite it.
        const glm::vec3 s = buttonTransform->gameObject->transform.localScale();
        defaultScale = {s.x, s.y};
    }
    punchScale = defaultScale * 1.2f;
    if (core && core->playerController && core->playerController->sharkMouth)
        eaten = core->playerController->sharkMouth->OnSharkEatedFood.Subscribe(this, [this] { OnFoodEated(); });
    if (sharknadoActiveButton) press = sharknadoActiveButton->OnClick.Subscribe(this, [this] { GivePlayerSharknadoEffect(); });
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(false);
    SetRequirement(kFirstBase);
}

float SharknadoUI::Requirement(int sizeLevel, float base, float multiplier) {
    // Level 10 with multiplier 1 gives 2 + 37 = 39 prey on the first base and 32 on the later one.
    return (static_cast<float>(sizeLevel) * 0.2f + base) * multiplier;
}

void SharknadoUI::SetRequirement(float base) {
    foodRequire = Requirement(sizeAtt ? sizeAtt->currentLvl : 0, base, GameOptions::defaultproperties.Sharknado_multiplier);
    // The negated comparison makes NaN count as no requirement too; the flag keeps the warning to
    // one.
    if (!(foodRequire > 0) && !warnedNoRequirement) {
        warnedNoRequirement = true;
        Log::Warning("sharknado meter: Sharknado_multiplier %g needs no food; the meter stays full",
                     static_cast<double>(GameOptions::defaultproperties.Sharknado_multiplier));
    }
}

void SharknadoUI::RecalculateFoodReq() { SetRequirement(kLaterBase); }

// A requirement of zero or less (or not a number) asks for nothing: the meter is full.
bool SharknadoUI::Full() const { return !(foodRequire > 0) || foodEated >= foodRequire; }

float SharknadoUI::Fill() const { return foodRequire > 0 ? std::clamp(foodEated / foodRequire, 0.0f, 1.0f) : 1.0f; }

void SharknadoUI::OnFoodEated() {
    if (bSharknadoActive || !bShouldWork) return;
    // Counting stops at the first whole number that reaches the goal: a requirement of 37.2 is
    // full at 38 prey.
    if (foodEated < foodRequire) {
        punchAmount = 1;
        foodEated += 1;
    }
}

void SharknadoUI::GivePlayerSharknadoEffect() {
    if (bSharknadoActive || !bShouldWork || !Full()) return;
    if (!BonusKit::CanStart("sharknado meter")) return;
    if (activateButton) activateButton->SetActive(false);
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(true);
    bSharknadoActive = true;
    sharknadoTimer = BonusKit::kSharknadoSeconds;
    if (sharknadoTimer_text) sharknadoTimer_text->text = BonusKit::Countdown(sharknadoTimer);
    BonusKit::Start();
    OnSharknadoStarted.Invoke();
}

void SharknadoUI::Update() {
    const float dt = time().deltaTime;
    // Set every frame, so it overrides whatever SetRequirement worked out.
    if (bTutorial) foodRequire = 5;
    // A punch lasts a quarter of a second at the default speed of 4; its last step can pass below
    // zero, hence the clamp.
    if (punchAmount > 0) punchAmount -= sizeDownSpeed * dt;
    glm::vec2 s = defaultScale + (punchScale - defaultScale) * std::clamp(punchAmount, 0.0f, 1.0f);
    if (sharknadoIconFill) sharknadoIconFill->fillAmount = Fill();
    const bool full = Full();
    if (full) s = defaultScale + (punchScale - defaultScale) * PingPong::Value(time().time, pingPongSpeed);
    if (buttonTransform) buttonTransform->gameObject->transform.SetLocalScale({s.x, s.y, 1});
    if (sharknadoActiveButton) sharknadoActiveButton->interactable = full;
    if (!bSharknadoActive) {
        if (activateButton && activateButton->activeSelf() != bShouldWork) activateButton->SetActive(bShouldWork);
        return;
    }
    const PlayerController* player = GameCore::instance ? GameCore::instance->playerController : nullptr;
    // The state must already be Sharknado by the first Update after BonusKit::Start, or the run
    // ends here at once.
    if (player && player->currentState != SharkState::Sharknado) {
        Finish();  // something else took the shark out of the tornado
        return;
    }
    sharknadoTimer -= dt;
    if (sharknadoTimer_text) sharknadoTimer_text->text = BonusKit::Countdown(sharknadoTimer);
    if (sharknadoTimer <= 0) Finish();
}

void SharknadoUI::Finish() {
    // The flag and the count are cleared before OnSharknadoEnded fires, so its listeners find an
    // idle, empty meter.
    bSharknadoActive = false;
    sharknadoTimer = 0;
    foodEated = 0;
    BonusKit::End();
    RecalculateFoodReq();
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(false);
    OnSharknadoEnded.Invoke();
}

void SharknadoUI::DisableSharknado() {
    // A boss fight begins: a running sharknado ends here, and the meter starts again from empty.
    const bool running = bSharknadoActive;
    bSharknadoActive = false;
    sharknadoTimer = 0;
    foodEated = 0;
    RecalculateFoodReq();
    // With no run in progress there is nothing to end, but the count and requirement are already
    // reset: even before the first sharknado the goal drops to the later base.
    if (!running) return;
    BonusKit::End();
    if (sharknadoTimerWindow) sharknadoTimerWindow->SetActive(false);
    OnSharknadoEnded.Invoke();
}
