#pragma once
// What the start-up controllers with the first-launch windows share: the terms and consent windows,
// their buttons and pages, the background load of the game scene and its loading line. Each
// controller decides when the game may take over (LoadGame) and what accepting the terms leads to.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Button;
class GameObject;
class Text;
class Toggle;
struct SceneLoad;

class StartupWindows : public Component {
public:
    bool bDeleteSaves = false;  // erase every stored setting when it wakes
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

    StartupWindows() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void OpenPrivacy();
    void OpenTermsOfService();
    // Stores the terms as accepted and closes their window.
    virtual void OnAcceptTermsOfService();
    // Stores the consent answer (2 personalised, 1 plain), closes its window and loads the game.
    void OnAcceptGDRP();
    virtual void LoadGame() = 0;

protected:
    // The loading line shown for a progress of 0..1.
    virtual std::string LoadingText(float progress) const = 0;

private:
    Subscription termsClick, privacyClick, acceptTermsClick, acceptGdrpClick;
};
