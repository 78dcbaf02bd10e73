#pragma once
// A lighter start-up controller: loads the game scene with its activation held back and lets it take
// over, with the first-launch answers taken as given (terms accepted, plain ads) and no test variants.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Text;
class Toggle;
struct SceneLoad;

class MainMenu : public Component {
public:
    bool bDeleteSaves = false;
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

    MainMenu() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void OpenPrivacy();
    void OpenTermsOfService();
    void OnAcceptTermsOfService();
    void OnAcceptGDRP();
    void LoadGame();
    bool activating() const { return activationStarted; }

private:
    Routine StartUpRoutine();

    Subscription termsClick, privacyClick, acceptTermsClick, acceptGdrpClick;
    bool activationStarted = false;
};
