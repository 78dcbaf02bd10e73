#include "game/ui/CoinEarnPopup.h"

#include "engine/platform/Services.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/ui/FlightStep.h"

void CoinEarnPopup::Update() {
    if (arrived) return;
    if (StepFlight(gameObject->GetComponent<RectTransform>(), point, flySpeed, f, time().deltaTime)) Arrive();
}

void CoinEarnPopup::Arrive() {
    arrived = true;
    if (!settled) Credit();
    if (SFXManager::instance) SFXManager::instance->PlayCoinSoundSingle();
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    scene().Destroy(gameObject);
}

void CoinEarnPopup::Settle() {
    if (arrived || settled) return;
    settled = true;
    Credit();
}

void CoinEarnPopup::Credit() {
    if (GameCore* core = GameCore::instance) core->AddMoney(amountAdd);
}
