// The start-up scene of the lighter controllers: the same title and loading line; MainMenu keeps the
// first-launch windows hidden (it takes their answers as given), MainMenuSimple asks for the age on
// the first launch.
#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/options/CoppaSettings.h"
#include "game/options/MainMenu.h"
#include "game/options/MainMenuSimple.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/StartupLook.h"
#include "game/ui/Palette.h"

namespace {
// Puts a MainMenu on the backdrop root and gives it the page addresses, the loading line and the
// delete flag. The first-launch windows are still built and wired, then switched off, so the
// controller has its windows while the player sees none.
void BuildMainMenu(GameObject* root, Text* loadingText, const GameContent& content, bool deleteSaves) {
    auto* menu = root->AddComponent<MainMenu>();
    menu->bDeleteSaves = deleteSaves;
    menu->privacyPolicyAddress = content.privacyPolicyAddress;
    menu->termsOfServiceAddress = content.termsOfServiceAddress;
    menu->loadingText = loadingText;
    // Wiring has to come before the next two lines, which go through the window pointers it sets
    // on the menu.
    WireFirstLaunchWindows(*menu, BuildFirstLaunchWindows(root));
    menu->termsOfServiceWindow->SetActive(false);
    menu->gdrpWindow->SetActive(false);
}

// Builds the age card and fills in the fields of a CoppaSettings that sits on the root, outside
// the card, and points back at the menu.
void BuildAgeWindow(GameObject* root, MainMenuSimple* menu, const GameContent& content) {
    GameObject* card = StartupModalCard(root, "AgeWindow", 1160);
    auto* coppa = root->AddComponent<CoppaSettings>();
    coppa->mainMenuSimple = menu;
    // The window is the card's parent, so switching it off takes the card and whatever surrounds
    // it away together.
    coppa->coppaWindow = card->transform.parent();
    coppa->privacyPolicyAddress = content.privacyPolicyAddress;
    coppa->termsOfServiceAddress = content.termsOfServiceAddress;
    StartupCardText(card, "AgeTitle", "How old are you?", 70, 110, 72, Palette::kInk, true);
    coppa->currentAge = StartupCardText(card, "AgeValue", "0", 200, 150, 120, Palette::kInk, true);
    Text* prompt = StartupCardText(card, "AgePrompt", "Slide to pick your age", 350, 70, 44, Palette::kInkSoft);
    // The parent of the prompt's text object is kept, not the text itself, so the whole holder can
    // be shown or hidden.
    coppa->pleaseSelectAge = prompt->gameObject->transform.parent();
    // Starts at 0, matching the "0" in AgeValue and meaning no age chosen; with the default
    // oldestAge the range is 0 to 99.
    coppa->slider = UiBuild::MakeSlider(card, "AgeSlider", {0.5f, 0}, {0, 470}, {720, 50}, 0,
                                        static_cast<float>(content.menus.oldestAge), 0);

    // The consent row is dimmed and locked as one while the age is 16 or less (or not chosen).
    RectTransform* consent = UiBuild::Rect(card, "AgeConsent", {0, 0}, {1, 0}, {0, 580}, {-96, 200}, {0.5f, 0});
    // The group sits on the object that holds both the toggle row and the note, so one setting
    // reaches the two of them.
    coppa->canvasGroup = consent->gameObject->AddComponent<CanvasGroup>();
    RectTransform* row = UiBuild::Rect(consent->gameObject, "AgeConsentRow", {0, 0}, {1, 0}, {0, 0}, {0, 110}, {0.5f, 0});
    UiBuild::Label(row->gameObject, "AgeConsentLabel", "Personalised ads", 48, Palette::kInk, TextAlign::Left);
    // Starts off, so personalised ads need a deliberate switch by the player.
    coppa->adsToggle = UiBuild::MakeToggle(row->gameObject, "AgeConsentToggle", {1, 0.5f}, {-80, 0}, false);
    StartupCardText(consent->gameObject, "AgeConsentNote", "Only for players of 17 and older.", 120, 60, 36,
                    Palette::kInkSoft);

    coppa->termsOfServices = UiBuild::MakeButton(card, "AgeTermsButton", "Terms of Service", {0.5f, 0}, {-200, 790},
                                                 {380, 100}, Palette::kLink, 38);
    coppa->privacyPolicy = UiBuild::MakeButton(card, "AgePrivacyButton", "Privacy Policy", {0.5f, 0}, {200, 790},
                                               {380, 100}, Palette::kLink, 38);
    coppa->acceptButton = UiBuild::MakeButton(card, "AgeAcceptButton", "Accept", {0.5f, 1}, {0, -60}, {620, 150},
                                              Palette::kAction, 58);
}
}  // namespace

void BuildMenuStartupScene(Scene& scene, const GameContent& content, bool deleteSaves) {
    const StartupBackdrop backdrop = BuildStartupBackdrop(scene);
    if (content.menus.controller == StartupController::MainMenu) {
        BuildMainMenu(backdrop.root, backdrop.loadingText, content, deleteSaves);
        return;
    }
    // Any controller value other than MainMenu ends up here, ABTestManager included.
    auto* menu = backdrop.root->AddComponent<MainMenuSimple>();
    menu->bDeleteSaves = deleteSaves;
    menu->loadingText = backdrop.loadingText;
    // The age is asked once; after that the game loads by itself.
    if (scene.engine->store->GetInt("bShowCoppa") == 0) {
        // Set together with building the window, because the window is what supplies the awaited
        // answer.
        menu->bWaitForAge = true;
        BuildAgeWindow(backdrop.root, menu, content);
    }
}
