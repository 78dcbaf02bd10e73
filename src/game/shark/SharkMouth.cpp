/*
 * Turns prey that touches the mouth into experience, popups and events, then draws it in until it
 * disappears. OnTriggerEnter sorts a touch into flyer, chest or ordinary food; flyers and food
 * small enough are rewarded at contact, parented to the mouth and put in objectList. PhysicsStep
 * then pulls the held prey toward the mouth's centre, destroys what arrives and drives the attack
 * animation by whether the list holds anything. Chests and VirtualEat bypass the list and destroy
 * their prey at once.
 */
#include "game/shark/SharkMouth.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

#include "engine/core/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/audio/SFXManager.h"
#include "game/bonus/PirateChest.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/FoodObject.h"
#include "game/shark/PlayerController.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/world/behaviours/SeagullFly.h"

void SharkMouth::Wake() {
    // These assignments replace whatever the fields held before Wake, including the header's
    // revenue factor of 1.
    defaultSizeToEat = 2;
    sizeToEatAddPerLvl = 0.17f;
    revanuePerFoodMulti = 18;
    bActiveMouth = true;
    if (GameCore* core = GameCore::instance) {
        sizeAtt = core->sizeAttribute;
        controller = core->playerController;
    }
}

// Grows linearly with the size level: level 10 gives 2 + 0.17 * 10 = 3.7. Without a size attribute
// the level counts as 0.
float SharkMouth::GetSizeToEat() const {
    const int level = sizeAtt ? sizeAtt->currentLvl : 0;
    return defaultSizeToEat + sizeToEatAddPerLvl * static_cast<float>(level);
}

// Both eating paths call this just before their size test, so a changed multiplier counts at once:
// 3.7 with a multiplier of 2 becomes 7.4.
float SharkMouth::SizeToEatNow() {
    sizeToEat = GetSizeToEat() * (controller ? controller->globalSnakeSizeMultiplier : 1.0f);
    return sizeToEat;
}

void SharkMouth::AddExperience(float amount) {
    GameCore* core = GameCore::instance;
    if (!core || !core->levelManager) return;
    core->levelManager->SetScoreProperty(core->levelManager->scoreProperty() + amount);
}

void SharkMouth::AttachToMouth(GameObject* prey) {
    // The body turns kinematic so that the physics simulation does not fight the positions
    // PhysicsStep sets.
    if (auto* body = prey->GetComponent<Rigidbody>()) body->isKinematic = true;
    prey->SetParent(gameObject, true);
}

void SharkMouth::SetAttacking(bool on) {
    // Said every physics step: the animator only hears a change (or a new animator).
    if (!animator || (on == attackingShown && attackingTold.Get() == animator)) return;
    animator->SetBool("isAttacking", on);
    attackingTold = Handle<Animator>(animator);
    attackingShown = on;
}

// With the handle empty, the early return in SetAttacking cannot match a live animator, so the
// flag is sent again even if it has not changed.
void SharkMouth::AttackLookChanged() { attackingTold.Reset(); }

bool SharkMouth::bAlreadyEat(GameObject* obj) const {
    return std::any_of(objectList.begin(), objectList.end(), [obj](const Handle<GameObject>& h) { return h.Get() == obj; });
}

void SharkMouth::OnTriggerEnter(Collider& other) {
    GameObject* prey = other.gameObject;
    if (!prey->CompareTag("Food")) return;
    const float size = SizeToEatNow();
    GameCore* core = GameCore::instance;
    if (auto* flyer = prey->GetComponent<SeagullFly>()) {
        // A held flyer can touch the trigger again while it is pulled in; the list keeps it from
        // paying twice.
        if (bAlreadyEat(prey)) return;
        flyer->Kill();
        if (core && core->levelManager) core->levelManager->SetScoreProperty(core->levelManager->scoreProperty() + 1);
        if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
        OnSharkEatedSeagull.Invoke();
        if (SFXManager::instance) SFXManager::instance->PlaySharkEatSound();
        AttachToMouth(prey);
        objectList.push_back(Handle<GameObject>(prey));
        if (core && core->popupDrawManager) {
            // Pays 60% of the price, rounded to a whole number: a price of 52 gives 31.2, so 31.
            const double amount = std::nearbyint(static_cast<double>(core->GetLowUpgrageAttributePrice()) * 0.6);
            core->popupDrawManager->ShowCurrencyEarnPopup3D(static_cast<int>(amount), prey->transform.position());
        }
        seagullCounter++;
        return;
    }
    if (auto* chest = prey->GetComponent<PirateChest>()) {
        EatChest(chest);
        return;
    }
    auto* food = prey->GetComponent<FoodObject>();
    if (!food) return;
    if (bAlreadyEat(prey)) return;
    // One prey is paid for once, even when two eating paths reach it in the same frame.
    if (food->bEated) return;
    if (food->bEatable(size)) {
        food->GetHit();
        AddExperience((core ? core->currentPrestige : 1.0f) * GameOptions::defaultproperties.XP_multiplier);
        if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
        AttachToMouth(prey);
        objectList.push_back(Handle<GameObject>(prey));
        if (SFXManager::instance) SFXManager::instance->PlaySharkEatSound();
        // Size times 18, rounded: a sizeR of 1.5 pays 27.
        const int amount = static_cast<int>(std::nearbyint(food->sizeR * revanuePerFoodMulti));
        if (core && core->popupDrawManager) core->popupDrawManager->ShowCurrencyEarnPopup3D(amount, prey->transform.position());
        foodEaten++;
        OnSharkEatedFood.Invoke();
    } else {
        // Refusals are counted in every state, but the popup appears only in the default state or
        // when there is no controller. The prey is left untouched and can be tried again on a
        // later contact.
        foodRefused++;
        if ((!controller || controller->currentState == SharkState::Default) && core && core->popupDrawManager)
            core->popupDrawManager->ShowYouAreNotBigEnoughPopup(food->sharkLevelSizeToEat, prey->transform.position());
    }
}

void SharkMouth::EatChest(PirateChest* chest) {
    // Not held in objectList: the chest goes at once, so its flag is what keeps it from paying twice.
    if (chest->eaten()) return;
    GameObject* prey = chest->gameObject;
    chest->Eat();
    if (SFXManager::instance) {
        SFXManager::instance->PlaySharkEatSound();
        SFXManager::instance->PirateChestOpen();
    }
    AddExperience(1);
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    OnSharkEatedPirateChest.Invoke();
    AttachToMouth(prey);
    // The position is read before the chest is handed to Destroy, because the bonus display below
    // still needs it.
    const glm::vec3 at = prey->transform.position();
    scene().Destroy(prey);
    GameCore* core = GameCore::instance;
    if (core && core->moneyEarnDrawUI) core->moneyEarnDrawUI->ShowChestBonus(at);
}

// Eats without a trigger contact, under the same size rule. The prey is destroyed within the call
// instead of being pulled in, so it never enters objectList and the coin sound plays here.
void SharkMouth::VirtualEat(FoodObject* food) {
    if (!food || food->bEated) return;
    const float size = SizeToEatNow();
    if (!food->bEatable(size)) return;
    GameCore* core = GameCore::instance;
    AddExperience((core ? core->currentPrestige : 1.0f) * GameOptions::defaultproperties.XP_multiplier);
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    GameObject* prey = food->gameObject;
    AttachToMouth(prey);
    int amount = static_cast<int>(std::nearbyint(food->sizeR * revanuePerFoodMulti));
    // Tiny prey would round to nothing: a sizeR of 0.02 gives 0.36, then 0, and so pays 2.
    if (amount <= 0) amount = 2;
    if (core && core->popupDrawManager) core->popupDrawManager->ShowCurrencyEarnPopup3D(amount, prey->transform.position());
    foodEaten++;
    OnSharkEatedFood.Invoke();
    if (SFXManager::instance) SFXManager::instance->PlayCoinSoundSingle();
    scene().Destroy(prey);
}

void SharkMouth::PhysicsStep() {
    // An inactive mouth leaves the animator's flag alone, yet prey already held is still pulled in
    // below.
    if (objectList.empty()) {
        if (bActiveMouth) SetAttacking(false);
        return;
    }
    if (bActiveMouth) SetAttacking(true);
    const float step = time().deltaTime;
    const bool normal = !controller || controller->currentState == SharkState::Default;
    // The share of the remaining distance covered this step. With eatSpeed 8 and a step of 0.02 s
    // it is 0.16, so prey 5 units from a still mouth comes within 1 unit after ten steps. Outside
    // the default state 60 * 0.02 = 1.2 is clamped to 1, which lands the prey on the centre
    // without overshooting.
    const float t = std::clamp((normal ? eatSpeed : 60.0f) * step, 0.0f, 1.0f);
    // The prey held are children of the mouth: its matrix and inverse are worked out once for all of
    // them, with the very sums Transform::position and SetPosition do. The mouth's centre sits under the
    // mouth too, so its place comes from the same matrix (a matrix times a point sums the very terms
    // Transform::position sums) rather than from a second walk up the shark.
    const GameObject* lastParent = nullptr;
    glm::mat4 toWorld(1.0f), toLocal(1.0f);
    glm::vec3 centre;
    const GameObject* centreParent = mouthCenter ? mouthCenter->transform.parent() : nullptr;
    if (centreParent) {
        // Starts the matrix cache with the centre's parent, so prey under that same parent needs
        // no second inverse.
        lastParent = centreParent;
        toWorld = centreParent->transform.LocalToWorld();
        toLocal = glm::inverse(toWorld);
        centre = glm::vec3(toWorld * glm::vec4(mouthCenter->transform.localPosition(), 1.0f));
    } else {
        centre = mouthCenter ? mouthCenter->transform.position() : transform().position();
    }
    for (size_t i = 0; i < objectList.size();) {
        GameObject* prey = objectList[i].Get();
        if (!prey) {
            // The next entry slides into slot i, so the index must not advance here.
            objectList.erase(objectList.begin() + static_cast<long>(i));
            continue;
        }
        // Repeated each step, so a body switched back to dynamic since the catch is made kinematic
        // again before it is moved.
        if (auto* body = prey->GetComponent<Rigidbody>()) body->isKinematic = true;
        Transform& pt = prey->transform;
        const GameObject* parent = pt.parent();
        glm::vec3 now;
        // Without a parent, local and world positions are the same, so no matrix is needed.
        if (!parent) {
            pt.SetLocalPosition(pt.localPosition() + (centre - pt.localPosition()) * t);
            now = pt.localPosition();
        } else {
            if (parent != lastParent) {
                lastParent = parent;
                toWorld = parent->transform.LocalToWorld();
                toLocal = glm::inverse(toWorld);
            }
            // The centre is in world space, so the prey is taken there, moved, and brought back to
            // its parent's space for storing.
            const glm::vec3 p(toWorld * glm::vec4(pt.localPosition(), 1.0f));
            pt.SetLocalPosition(glm::vec3(toLocal * glm::vec4(p + (centre - p) * t, 1.0f)));
            now = glm::vec3(toWorld * glm::vec4(pt.localPosition(), 1.0f));
        }
        // Arrival means closer than 1 world unit. Only the coin sound is left to do, since the
        // reward was given at contact.
        if (glm::length(now - centre) < 1.0f) {
            if (SFXManager::instance) SFXManager::instance->PlayCoinSoundSingle();
            scene().Destroy(prey);
            objectList.erase(objectList.begin() + static_cast<long>(i));
            continue;
        }
        i++;
    }
}

// A bump with the body only plays a sound and hits the food; it grants no experience or money.
void SharkBodyController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag("Food")) return;
    auto* food = other.gameObject->GetComponent<FoodObject>();
    if (!food) return;
    if (SFXManager::instance) SFXManager::instance->PlayerSharkCollisionSound();
    food->GetHit();
}
