/*
 * Runs the pooled "+N" text: SetupPopup places it and starts a routine that glides, snaps to the
 * end point, fades for 0.1 s, pays and despawns. `owed` is raised with a new amount and dropped by
 * the first Settle, so the routine, focus loss and quit can all call it.
 */
#include "game/ui/CurrencyEarnPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/ObjectPool.h"
#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/ui/CanvasPoint.h"

void CurrencyEarnPopup::Wake() {
    if (!text) text = gameObject->GetComponentInChildren<Text>(true);
    // The search above may have found the shadow itself; it must not serve as both.
    if (shadow == text) shadow = nullptr;
    if (!canvasGroup) canvasGroup = gameObject->GetComponent<CanvasGroup>();
    if (text) defColor = text->color;
}

void CurrencyEarnPopup::OnSpawned(ObjectPool* pool) {
    mainPool = pool;
    // The last trip faded the group to 0, so a reused popup would stay invisible.
    if (canvasGroup) canvasGroup->alpha = 1;
}

void CurrencyEarnPopup::SetupPopup(int moneyAmount, glm::vec2 startPoint, glm::vec2 pointToMove, glm::vec2 scale,
                                   glm::vec4 color, float flyDuration) {
    CanvasPoint::Place(gameObject->GetComponent<RectTransform>(), startPoint);
    // The old routine must stop first, or it would despawn the popup during its new trip.
    StopRoutine(rise);
    Settle();  // a reused popup still owing coins pays them before it takes new ones
    amountOfEarn = moneyAmount;
    owed = true;
    pointDestination = pointToMove;
    timeToFlyToPoint = flyDuration;
    if (text) {
        text->text = "+" + std::to_string(moneyAmount);
        text->color = color;
    }
    if (shadow) shadow->text = "+" + std::to_string(moneyAmount);
    transform().SetLocalScale({scale.x, scale.y, 0});
    rise = StartRoutine(RiseRoutine());
}

void CurrencyEarnPopup::Settle() {
    if (!owed) return;
    owed = false;
    if (GameCore::instance) GameCore::instance->AddMoney(amountOfEarn);
}

Routine CurrencyEarnPopup::RiseRoutine() {
    RectTransform* rect = gameObject->GetComponent<RectTransform>();
    co_await CanvasPoint::Glide(rect, pointDestination, timeToFlyToPoint, time());
    CanvasPoint::Place(rect, pointDestination);
    float fade = 0;
    while (true) {
        fade += time().deltaTime;
        // With frames of 0.04 s alpha goes 0.6, 0.2, 0, and the third frame leaves the loop.
        if (canvasGroup) canvasGroup->alpha = 1 - std::clamp(fade / 0.1f, 0.0f, 1.0f);
        if (fade >= 0.1f) break;
        co_await NextFrame();
    }
    Settle();
    if (mainPool) mainPool->Despawn(gameObject);
}
