/*
 * Eats prey through the mouth, climbs from a touched object to its mini-boss, and hits that boss
 * at a limited rate. The ticker's clock restarts only when a hit lands, so a refused call does not
 * lengthen the wait.
 */
#include "game/abilities/AbilityReach.h"

#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/GameCore.h"
#include "game/shark/FoodObject.h"
#include "game/shark/SharkMouth.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/world/behaviours/MiniBossController.h"

bool EatAtDistance(SharkMouth* mouth, FoodObject* food) {
    if (!mouth || !food || food->bEated) return false;
    mouth->VirtualEat(food);
    // The check above saw the flag false, so true here means this call set it.
    return food->bEated;
}

MiniBossController* MiniBossOn(GameObject* object) {
    for (GameObject* o = object; o; o = o->transform.parent())
        if (auto* boss = o->GetComponent<MiniBossController>()) return boss;
    return nullptr;
}

bool BossDamageTicker::TakeDamageToBoss(MiniBossController* boss, float damage, const glm::vec3& at) {
    // The interval must be exceeded, not just reached: t = 0.25 with bossFireRate 0.25 still
    // waits.
    if (!boss || boss->bDisabled || !(t > bossFireRate)) return false;  // a beaten or fleeing one takes no more
    t = 0;
    const std::string text = "-" + std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(damage))));
    if (GameCore* core = GameCore::instance; core && core->popupDrawManager)
        core->popupDrawManager->ShowDamageTextPopup(text, at, {1, 0, 0, 1});
    hits++;
    dealt += damage;
    boss->ApplyDamage(damage);
    return true;
}
