#include "game/ui/ExpEarnPopup.h"

#include "engine/platform/Services.h"
#include "engine/routine/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SFXManager.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/ui/FlightStep.h"

void ExpEarnPopup::Update() {
    if (arrived) return;
    if (StepFlight(gameObject->GetComponent<RectTransform>(), point, flySpeed, f, time().deltaTime)) Arrive();
}

void ExpEarnPopup::Arrive() {
    arrived = true;
    if (!settled) Credit();
    if (SFXManager::instance) SFXManager::instance->PlayDiamondSoundSingle();
    if (engine().haptics) engine().haptics->Play(HapticPreset::LightImpact);
    scene().Destroy(gameObject);
}

void ExpEarnPopup::Settle() {
    if (arrived || settled) return;
    settled = true;
    Credit();
}

void ExpEarnPopup::Credit() {
    GameCore* core = GameCore::instance;
    if (!core || !core->levelManager) return;
    core->levelManager->score += amountAdd;
    core->levelManager->Save();
}
