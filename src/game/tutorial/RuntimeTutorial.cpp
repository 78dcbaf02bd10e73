/*
 * Decides each frame whether the two hint objects are shown, from the level, the size attribute
 * and the player's state. Start must run first: it fills in the sources, subscribes to size
 * upgrades and remembers a first-run tutorial that is already running, which holds both hints
 * back.
 */
#include "game/tutorial/RuntimeTutorial.h"

#include <cmath>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/tutorial/TutorialManager.h"

namespace {
void SetShown(GameObject* o, bool shown) {
    // Calls SetActive only on a change, since Update asks every frame.
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void RuntimeTutorial::Start() {
    sceneStart = time().time;
    if (GameCore* core = GameCore::instance) {
        playerController = core->playerController;
        if (!sizeAttribute) sizeAttribute = core->sizeAttribute;
        if (!levelUpManager) levelUpManager = core->levelManager;
    }
    if (sizeAttribute) upgraded = sizeAttribute->OnUpgrade.Subscribe(this, [this] { lastTimeOfUpdate = GameTime(); });
    if (TutorialManager* t = scene().FindComponent<TutorialManager>(); t && t->running()) firstRun = Handle<TutorialManager>(t);
}

double RuntimeTutorial::GameTime() const { return time().time - sceneStart; }

bool RuntimeTutorial::LevelUpHintWanted() const {
    return levelUpManager && levelUpManager->currentLVL < kLevelUpHintBelowLevel && levelUpManager->bLevelUpReady;
}

bool RuntimeTutorial::SizeHintWanted() const {
    // The wait runs from the last size upgrade, not from when the money sufficed. An upgrade at 50
    // s holds the hint until after 80 s; with none yet, it waits past the scene's first 30 s.
    return sizeAttribute && sizeAttribute->currentLvl < kSizeHintBelowLevel && playerController &&
           playerController->currentState == SharkState::Default && sizeAttribute->bEnoughMoneyToUpgrade() &&
           std::fabs(lastTimeOfUpdate - GameTime()) > kSizeHintAfterSeconds;
}

void RuntimeTutorial::Update() {
    const TutorialManager* t = firstRun.Get();
    const bool leading = t && t->running();
    SetShown(tutorialLevelUp, !leading && LevelUpHintWanted());
    SetShown(tutorialSizeUpgrade, !leading && SizeHintWanted());
}
