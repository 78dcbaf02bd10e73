#pragma once
// The lightest start-up controller: no windows of its own, no test variants. It loads the game scene
// and lets it take over; while the age window waits for its answer, it holds the activation until
// that window hands over through LoadGame.
#include <memory>

#include "engine/scene/Component.h"

class Text;
struct SceneLoad;

class MainMenuSimple : public Component {
public:
    bool bDeleteSaves = false;  // erase every stored setting when it wakes
    std::shared_ptr<SceneLoad> loadSceneOperation;
    Text* loadingText = nullptr;
    bool bWaitForAge = false;  // the age window is on screen: it starts the activation

    MainMenuSimple() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void LoadGame();
    bool activating() const { return activationStarted; }

private:
    Routine StartUpRoutine();
    bool activationStarted = false;
};
