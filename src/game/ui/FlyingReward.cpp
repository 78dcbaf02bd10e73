/*
 * Moves the flyer each frame and, on arrival, pays, plays its sound and a light haptic, and
 * destroys it. After an early Settle, Arrive skips Credit but still does the rest.
 */
#include "game/ui/FlyingReward.h"

#include "engine/platform/Services.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FlightStep.h"

void FlyingReward::Update() {
    if (arrived) return;
    if (StepFlight(gameObject->GetComponent<RectTransform>(), point, flySpeed, f, time().deltaTime)) Arrive();
}

void FlyingReward::Arrive() {
    arrived = true;
    if (!settled) Credit();
    PlayArrival();
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    scene().Destroy(gameObject);
}

void FlyingReward::Settle() {
    if (arrived || settled) return;
    settled = true;
    Credit();
}
