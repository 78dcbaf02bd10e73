#pragma once
// The parts of the start-up scene that every start-up controller shows: the title over the ocean's
// colours with the loading line, the first-launch windows, and their card style.
#include <string>

#include <glm/vec4.hpp>

class Button;
class GameObject;
class Scene;
class Text;
class Toggle;
struct GameContent;

struct StartupBackdrop {
    GameObject* root = nullptr;  // the start-up canvas
    Text* loadingText = nullptr;
};

// The windows are returned shown; the controller's builder hides what is already answered.
struct FirstLaunchWindows {
    GameObject* termsOfServiceWindow = nullptr;
    GameObject* gdrpWindow = nullptr;
    Button* acceptTermsOfService = nullptr;
    Button* acceptGDRPButton = nullptr;
    Button* privacyButton = nullptr;
    Button* termsOfServiceButton = nullptr;
    Toggle* adsPersonalizationToggle = nullptr;
};

// Hands the windows' parts to a start-up controller (ABTestManager, MainMenu: the same field names).
template <typename Controller>
void WireFirstLaunchWindows(Controller& c, const FirstLaunchWindows& w) {
    c.termsOfServiceWindow = w.termsOfServiceWindow;
    c.gdrpWindow = w.gdrpWindow;
    c.acceptTermsOfService = w.acceptTermsOfService;
    c.acceptGDRPButton = w.acceptGDRPButton;
    c.privacyButton = w.privacyButton;
    c.termsOfServiceButton = w.termsOfServiceButton;
    c.adsPersonalizationToggle = w.adsPersonalizationToggle;
}

StartupBackdrop BuildStartupBackdrop(Scene& scene);
FirstLaunchWindows BuildFirstLaunchWindows(GameObject* root);
// A dimmed full-screen window with a rounded card in the middle; returns the card.
GameObject* StartupModalCard(GameObject* canvas, const std::string& name, float cardHeight);
// A text line across the card at `top` reference pixels from its top.
Text* StartupCardText(GameObject* card, const std::string& name, const std::string& text, float top, float height,
                      float size, glm::vec4 color, bool bold = false);
// The start-up scene for the lighter controllers (MainMenu, MainMenuSimple with its age window);
// `deleteSaves` erases the save when the controller wakes.
void BuildMenuStartupScene(Scene& scene, const GameContent& content, bool deleteSaves);
