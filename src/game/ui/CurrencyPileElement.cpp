/*
 * Flies one coin of a burst to the counter and pays its share exactly once. SetupPopup marks the
 * amount as owed and starts the flight; whichever comes first, arrival or an early Settle, pays
 * and clears the mark.
 */
#include "game/ui/CurrencyPileElement.h"

#include <algorithm>

#include "engine/core/ObjectPool.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameCore.h"
#include "game/ui/CanvasPoint.h"

void CurrencyPileElement::SetupPopup(int moneyAmount, glm::vec2 /*startPoint*/, glm::vec2 pointToMove,
                                     glm::vec2 scale, float flyDuration) {
    StopRoutine(fly);
    // A reused element may still owe its last amount, which must be paid before the next line
    // overwrites it.
    Settle();
    amountOfEarn = moneyAmount;
    owed = true;
    pointDestination = pointToMove;
    timeToFlyToPoint = flyDuration;
    transform().SetLocalScale({scale.x, scale.y, 0});
    fly = StartRoutine(FlyRoutine());
}

void CurrencyPileElement::Settle() {
    if (!owed) return;
    owed = false;
    if (GameCore::instance) GameCore::instance->LandGrant(Wallet::Coins, amountOfEarn);
}

Routine CurrencyPileElement::FlyRoutine() {
    RectTransform* rect = gameObject->GetComponent<RectTransform>();
    co_await CanvasPoint::Glide(rect, pointDestination, timeToFlyToPoint, time());
    Settle();
    if (mainPool) mainPool->Despawn(gameObject);
}
