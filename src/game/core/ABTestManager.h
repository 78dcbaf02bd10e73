#pragma once
// The start-up scene's controller: wires the first-launch windows, loads the game scene in the
// background, shows the loading line, and lets the game scene take over once the player is through.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/DefaultParameters.h"
#include "game/options/StartupWindows.h"

class ABTestManager : public StartupWindows {
public:
    ABTestList gameOptions;

    void Start() override;

    void LoadGame() override;
    void ProcessData(const std::string& json);
    void TryToEnterABTest();
    void SaveAbTestValues(const DefaultParameters& abParam);
    DefaultParameters LoadAbTestValues();
    Routine getDataFromServer();

    // The loading line for a progress of 0..1: "Ocean is loading - 90%".
    static std::string LoadingLine(float progress);
    // The variant picked by a draw u in [0, 1]; the last one when the shares run out. -1 for none.
    static int PickVariant(const std::vector<ABTest>& tests, float u);
    bool playStarted() const { return startPlayRunning; }

protected:
    std::string LoadingText(float progress) const override { return LoadingLine(progress); }

private:
    Routine StartUpRoutine();
    Routine startPlay();

    bool startPlayRunning = false;
};
