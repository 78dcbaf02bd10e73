#pragma once
// The start-up scene's controller: wires the first-launch windows, loads the game scene in the
// background, shows the loading line, and lets the game scene take over once the player is through.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "game/core/DefaultParameters.h"

class Button;
class Text;
class Toggle;
class GameObject;
struct SceneLoad;

class ABTestManager : public Component {
public:
    bool bDeleteSaves = false;
    ABTestList gameOptions;
    std::shared_ptr<SceneLoad> loadSceneOperation;
    GameObject* termsOfServiceWindow = nullptr;
    GameObject* gdrpWindow = nullptr;
    Text* loadingText = nullptr;
    Button* acceptTermsOfService = nullptr;
    Button* acceptGDRPButton = nullptr;
    Button* privacyButton = nullptr;
    Button* termsOfServiceButton = nullptr;
    Toggle* adsPersonalizationToggle = nullptr;
    std::string privacyPolicyAddress;
    std::string termsOfServiceAddress;

    ABTestManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void OpenPrivacy();
    void OpenTermsOfService();
    void OnAcceptTermsOfService();
    void OnAcceptGDRP();
    void LoadGame();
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

private:
    Routine StartUpRoutine();
    Routine startPlay();

    Subscription termsClick, privacyClick, acceptTermsClick, acceptGdrpClick;
    bool startPlayRunning = false;
};
