#pragma once
// A lighter start-up controller: loads the game scene with its activation held back and lets it take
// over, with the first-launch answers taken as given (terms accepted, plain ads) and no test variants.
#include <string>

#include "engine/routine/Routine.h"
#include "game/options/StartupWindows.h"

class MainMenu : public StartupWindows {
public:
    void Start() override;
    void OnAcceptTermsOfService() override;
    void LoadGame() override;
    bool activating() const { return activationStarted; }

protected:
    std::string LoadingText(float progress) const override;

private:
    Routine StartUpRoutine();

    bool activationStarted = false;
};
