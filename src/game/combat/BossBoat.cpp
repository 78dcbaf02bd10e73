/*
 * Runs a boss boat from drifting to its removal. Update handles what happens per frame: tap input,
 * the health display, drift, the strike shake, starting the fight and noticing the win. Timed
 * sequences are routines: fight repeats strikes, while breakBoat and getOut end by destroying the
 * object. They share hitRate, which Update adjusts and fight waits on, and currentState, which
 * selects the drift. SetHealth must come before the fight, since health at or below zero wins at
 * once.
 */
#include "game/combat/BossBoat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SFXManager.h"
#include "game/combat/BossFightUI.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"

namespace {
int Level(const GameAttribute* a) { return a ? a->currentLvl : 0; }
// The shark's animation values: the roster's active shark, else the controller's.
Animator* SharkAnimator(const PlayerController* p) { return p ? p->animator : nullptr; }
void SetAttacking(const PlayerController* p, bool on) {
    if (Animator* a = SharkAnimator(p)) a->SetBool("isAttacking", on);
}
}  // namespace

void BossBoat::Wake() {
    defaultDmg = 100;
    dmgAddPerLvl = 9;
    currentState = BossState::Unactive;
    if (GameCore* core = GameCore::instance) {
        playerController = core->playerController;
        strengthAttribute = core->strengthAttribute;
        sizeAttribute = core->sizeAttribute;
    }
    if (canvasUI) canvasUI->SetActive(false);
    restEuler = transform().localEulerAngles();
}

void BossBoat::SetHealth(int bossHealth) {
    health = maxHealth = bossHealth;
    if (bossHealth <= 0) Log::Warning("boss boat: health %d; the boat is beaten as soon as the fight starts", bossHealth);
}

int BossBoat::StrikeDamage() const {
    // Strength level 5 with sharkID 2 gives (100 + 9 * 5) * 3 = 435. The sums are done in 64 bits
    // so that large levels cannot overflow before Saturate brings the result back to int.
    const int64_t perStrike = int64_t(defaultDmg) + int64_t(dmgAddPerLvl) * Level(strengthAttribute);
    const int64_t rank = int64_t(GameCore::instance ? GameCore::instance->sharkID : 0) + 1;
    return GameCore::Saturate(perStrike * rank);
}

float BossBoat::ShortestDelay() const {
    // A boat with no strike delay would strike every frame; a tenth of a second is the floor.
    return punchDuration > 0.1f ? punchDuration : 0.1f;
}

void BossBoat::Update() {
    if (removing) return;
    const float dt = time().deltaTime;
    // The upper bound is never below the lower one, as std::clamp requires, even if maxHitDelay is
    // set shorter than the punch.
    const float lo = ShortestDelay(), hi = std::max(lo, maxHitDelay);
    if (bFight && engine().input.pointerDown) {
        hitRate -= hitDelayPerTap;
        if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    }
    // Without taps the delay creeps up by real frame time until it reaches the longest one, so the
    // player has to keep tapping. With a floor of 0.3, a tap at 0.4 gives 0.28, which skips the
    // rise and is clamped back to 0.3.
    if (hitRate >= lo && hitRate <= hi) hitRate += dt;
    hitRate = std::clamp(hitRate, lo, hi);

    const int sizeLevel = Level(sizeAttribute);
    if (pointsRoot)
        pointsRoot->transform.SetLocalPosition(
            {0, 0, defaultPointsRootZ + pointRootZAddPerLvl * static_cast<float>(sizeLevel)});
    // A last strike may take more than was left; the display stops at 0.
    if (healthText) healthText->text = std::to_string(std::max(0, health)) + "/" + std::to_string(maxHealth);
    if (healthBar) healthBar->fillAmount = maxHealth > 0 ? std::clamp(float(health) / float(maxHealth), 0.0f, 1.0f) : 0.0f;

    const float v = playerController ? playerController->GetPointerSpeed() : 0;
    moveSpeed = v;
    const glm::vec3 back = -transform().forward();
    // During the fight the boat backs off at one unit per second whatever the shark's speed;
    // before it and after giving up, the drift scales with the pointer speed. A beaten boat is
    // moved by breakBoat instead.
    switch (currentState) {
        case BossState::Unactive: transform().Translate(back * (0.2f * v * dt)); break;
        case BossState::Fight: transform().Translate(back * dt); break;
        case BossState::Lose: transform().Translate(back * (20 * v * dt)); break;
        case BossState::Win: break;
    }
    if (punchLeft > 0) {
        punchLeft = std::max(0.0f, punchLeft - dt);
        // The share falls from 1 to 0, so the sine runs through ten full swings while its size
        // fades. At the end the wave is 0 and the boat is exactly back at restEuler.
        const float share = punchDuration > 0 ? punchLeft / punchDuration : 0;
        const float wave = std::sin((1 - share) * 10 * 2 * 3.14159265f) * share;
        transform().SetLocalEulerAngles(restEuler + punchPower * wave);
    }

    GameObject* marker = playerController ? playerController->pointer : nullptr;
    if (marker && !bFight && !bWinned) {
        // The marker is brought into the boat's own space, so the box turns with the hull. A
        // marker found here also means playerController is set, which the chase test below relies
        // on.
        const glm::vec3 p = transform().InverseTransformPoint(marker->transform.position()) - boxCenter;
        const bool inBox = std::abs(p.x) <= boxHalfSize.x && std::abs(p.y) <= boxHalfSize.y && std::abs(p.z) <= boxHalfSize.z;
        const bool near = currentState == BossState::Unactive && playerController->currentState == SharkState::Default &&
                          chasePoint &&
                          glm::length(marker->transform.position() - chasePoint->transform.position()) <
                              detectRadius.GetValue(sizeLevel);
        if (inBox || near) StartFight();
    }
    if (!bFight) return;
    if (pointer) pointer->SetActive(false);
    if (canvasUI) canvasUI->SetActive(true);
    if (health <= 0 && currentState != BossState::Win && currentState != BossState::Lose) {
        currentState = BossState::Win;
        // The strike loop must stop before breakBoat starts, since stopping afterwards would end
        // the sinking as well.
        StopAllRoutines();
        SetAttacking(playerController, false);
        bWinned = true;
        restEuler = transform().localEulerAngles();
        // A shake still running would write the rotation in Update and undo the capsizing that
        // breakBoat applies.
        punchLeft = 0;
        StartRoutine(breakBoat());
        bFight = false;
    }
}

void BossBoat::StartFight() {
    if (GameCore::instance && GameCore::instance->bossFightUI) GameCore::instance->bossFightUI->StartBossFight(this);
    bFight = true;
    currentState = BossState::Fight;
    // The first strike comes after the shortest delay; from then on Update lengthens it between
    // taps.
    hitRate = ShortestDelay();
    StartRoutine(fight());
}

Routine BossBoat::fight() {
    for (;;) {
        co_await WaitSeconds(hitRate);
        if (hitPoints.empty()) {
            if (!warnedNoPoints) Log::Warning("boss boat '%s' has no strike points; it takes no strikes", gameObject->name.c_str());
            warnedNoPoints = true;
            // Going back to the wait above hands control back to the engine, so a boat without
            // strike points does not loop forever inside one frame.
            continue;
        }
        const int last = static_cast<int>(hitPoints.size()) - 1;
        GameObject* point = hitPoints[static_cast<size_t>(last > 0 ? engine().random.Range(0, last) : 0)];
        if (sharkChasePivot) sharkChasePivot->transform.SetPosition(point->transform.position());
        SetAttacking(playerController, true);
        // The strike lands once the shark's marker is within 0.9 units of the point. The pivot is
        // set again on each pass because the hull, and the point with it, keeps moving while the
        // shark approaches.
        for (;;) {
            GameObject* marker = playerController ? playerController->pointer : nullptr;
            if (marker && glm::length(marker->transform.position() - point->transform.position()) < 0.9f) break;
            if (sharkChasePivot) sharkChasePivot->transform.SetPosition(point->transform.position());
            co_await NextFrame();
        }
        Strike(point);
        co_await NextFrame();
    }
}

void BossBoat::Strike(GameObject* point) {
    if (SFXManager::instance) SFXManager::instance->PlayerSharkCollisionSound();
    if (effect1) {
        effect1->gameObject->transform.SetPosition(point->transform.position());
        effect1->Play();
    }
    // Health may go below zero here; the win test in Update accepts that and the label shows 0.
    health = GameCore::Saturate(int64_t(health) - StrikeDamage());
    // The rest pose is taken only when no shake is running. Otherwise a strike during a shake
    // would store a tilted pose as the rest, and the boat would stay crooked.
    if (punchLeft <= 0) restEuler = transform().localEulerAngles();
    punchLeft = punchDuration;
    if (sharkChasePivot && chasePoint) sharkChasePivot->transform.SetPosition(chasePoint->transform.position());
    SetAttacking(playerController, false);
}

void BossBoat::BreakBoat() {
    bWinned = true;
    StartRoutine(breakBoat());
}

void BossBoat::RewardPlayer() { BreakBoat(); }

// Turns to 90 degrees about x in one second, waits one, sinks to a height of -60 in five and waits
// twelve more, so the object goes after about 19 seconds. Both loops cap t at their end value, so
// they finish exactly on the target: from height 0, half the sinking time gives -30.
Routine BossBoat::breakBoat() {
    const glm::vec3 from = transform().localEulerAngles();
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        t = std::min(1.0f, t + time().deltaTime);
        transform().SetLocalEulerAngles(from + (glm::vec3(90, 0, 0) - from) * t);
    }
    co_await WaitSeconds(1);
    const float startY = transform().position().y;
    for (float t = 0; t < 5;) {
        co_await NextFrame();
        t = std::min(5.0f, t + time().deltaTime);
        glm::vec3 p = transform().position();
        p.y = startY + (-60 - startY) * (t / 5);
        transform().SetPosition(p);
    }
    co_await WaitSeconds(12);
    // Set before the destroy call so that Gone reports true and Update does nothing if the object
    // still gets a frame.
    removing = true;
    scene().Destroy(gameObject);
}

void BossBoat::GetOut() {
    if (bWinned) return;  // a beaten boat sinks; it does not sail off
    StopAllRoutines();
    SetAttacking(playerController, false);
    // Besides the fast drift, this state keeps Update from declaring a win while the boat is
    // leaving.
    currentState = BossState::Lose;
    StartRoutine(getOut());
}

// Five seconds of the fast drift pass before the object is removed.
Routine BossBoat::getOut() {
    co_await WaitSeconds(5);
    removing = true;
    scene().Destroy(gameObject);
}
