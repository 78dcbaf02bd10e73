#pragma once
// Two hints that keep helping a new player once the first-run tutorial is behind them: one points
// at the level-up button while a level-up is ready in the early levels, the other at the size
// upgrade when it has been affordable for a while without being bought.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class GameAttribute;
class GameObject;
class LevelManager;
class PlayerController;
class TutorialManager;

class RuntimeTutorial : public Component {
public:
    static constexpr int kLevelUpHintBelowLevel = 10;
    static constexpr int kSizeHintBelowLevel = 30;
    static constexpr double kSizeHintAfterSeconds = 30;

    GameAttribute* sizeAttribute = nullptr;
    double lastTimeOfUpdate = 0;  // game seconds since the scene started at the last size upgrade
    GameObject* tutorialSizeUpgrade = nullptr;
    GameObject* tutorialLevelUp = nullptr;
    PlayerController* playerController = nullptr;
    LevelManager* levelUpManager = nullptr;

    RuntimeTutorial() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

    // Game seconds since the scene started.
    double GameTime() const;
    bool LevelUpHintWanted() const;
    bool SizeHintWanted() const;

private:
    Subscription upgraded;
    double sceneStart = 0;
    Handle<TutorialManager> firstRun;  // the hints wait while the first-run tutorial leads
};
