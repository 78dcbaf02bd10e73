// The start-up scene: a title over the ocean's colours, the loading line, and the two first-launch
// windows (terms of service, then the consent to personalised ads).
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/scene/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ABTestManager.h"
#include "game/debug/PanelDebug.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartupAutoLoad.h"
#include "game/scenes/StartupLook.h"
#include "game/ui/Palette.h"
#include "game/ui/effects/LoadingRotator.h"
#include "game/ui/effects/TextFlash.h"

// A dimmed full-screen window with a rounded card in the middle; returns the card.
GameObject* StartupModalCard(GameObject* canvas, const std::string& name, float cardHeight) {
    // The dimmed panel is the window itself and the card is its child, so switching the panel off
    // hides both, while switching off only the card would leave the screen dimmed.
    Image* dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, Palette::kDimLight);
    dim->gameObject->AddComponent<CanvasGroup>();
    Image* card = UiBuild::Panel(dim->gameObject, name + "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::kCard, {0, 0},
                                 {900, cardHeight}, 48);
    // Callers fill the card with text and buttons, and reach the window to show or hide through
    // the card's parent.
    return card->gameObject;
}

Text* StartupCardText(GameObject* card, const std::string& name, const std::string& text, float top, float height,
                      float size, glm::vec4 color, bool bold) {
    // The row stretches with the card and gives up 96 units of its width, 48 a side: on the
    // 900-wide card the text gets 804.
    RectTransform* r = UiBuild::Rect(card, name, {0, 0}, {1, 0}, {0, top}, {-96, height}, {0.5f, 0});
    Text* t = UiBuild::Label(r->gameObject, name + "Text", text, size, color);
    t->bold = bold;
    return t;
}

// Panels added later draw over earlier ones, so the order of the calls here is the stacking order,
// and windows built on the returned root afterwards cover the whole backdrop.
StartupBackdrop BuildStartupBackdrop(Scene& scene) {
    Canvas* canvas = UiBuild::MakeCanvas(scene, "StartupCanvas");
    GameObject* root = canvas->gameObject;

    // The ocean's colours from sky to deep water, and the title.
    UiBuild::Panel(root, "StartupSky", {0, 0}, {1, 0.45f}, Palette::kSkyTop);
    // The bands overlap on purpose of order: the sky reaches 0.45 but the horizon covers it from
    // 0.3, and the deep sea covers the shallow from 0.75. Reordering them would change which
    // colours show.
    UiBuild::Panel(root, "StartupHorizon", {0, 0.3f}, {1, 0.5f}, Palette::kSkyHorizon);
    UiBuild::Panel(root, "StartupSea", {0, 0.5f}, {1, 1}, Palette::kSeaShallow);
    UiBuild::Panel(root, "StartupDeepSea", {0, 0.75f}, {1, 1}, Palette::kSeaDeep);
    RectTransform* title = UiBuild::Rect(root, "StartupTitle", {0, 0.2f}, {1, 0.2f}, {0, 0}, {0, 260});
    Text* titleText = UiBuild::Label(title->gameObject, "StartupTitleText", "SHARK OCEAN", 124, Palette::kWhite);
    titleText->bold = true;
    // Hung from the same 20% height as the title and pushed 170 down, so the two lines keep their
    // distance on any screen height.
    RectTransform* tagline = UiBuild::Rect(root, "StartupTagline", {0, 0.2f}, {1, 0.2f}, {0, 170}, {0, 90});
    UiBuild::Label(tagline->gameObject, "StartupTaglineText", "Eat. Grow. Rule the sea.", 56, Palette::kWhiteSoft);
    RectTransform* loading = UiBuild::Rect(root, "Loading", {0, 1}, {1, 1}, {0, -160}, {0, 90}, {0.5f, 1});
    Text* loadingText = UiBuild::Label(loading->gameObject, "LoadingText", "", 50, Palette::kWhite);
    // A ring of dots fading round, spinning above the loading line.
    RectTransform* spinner = UiBuild::Rect(root, "LoadingSpinner", {0.5f, 1}, {0.5f, 1}, {0, -290}, {120, 120});
    for (int i = 0; i < 8; i++) {
        // Eight dots, 45 degrees apart, close the circle. With y running down the screen, the
        // minus on the cosine puts dot 0 at the top, and dot 2, at 90 degrees, lands 48 to the
        // right, so the ring runs clockwise.
        const float a = glm::radians(45.0f * static_cast<float>(i));
        glm::vec4 c = Palette::kWhite;
        // Opacity falls from 1 for dot 0 to 0.23 for dot 7. More than ten dots at this step would
        // take it below zero.
        c.a = 1.0f - 0.11f * static_cast<float>(i);
        Image* dot = UiBuild::Panel(spinner->gameObject, "LoadingSpinnerDot" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    c, {48 * std::sin(a), -48 * std::cos(a)}, {22, 22}, 11);
        dot->raycastTarget = false;
    }
    // The rotator sits on the dots' parent, so the ring turns as one piece.
    spinner->gameObject->AddComponent<LoadingRotator>();
    auto* flash = loading->gameObject->AddComponent<TextFlash>();
    flash->txt = loadingText;
    flash->flashSpeed = 0.8f;
    return {root, loadingText};
}

FirstLaunchWindows BuildFirstLaunchWindows(GameObject* root) {
    FirstLaunchWindows w;
    // The consent window sits under the terms window, so it can only be answered once the terms are.
    GameObject* consentCard = StartupModalCard(root, "ConsentWindow", 1000);
    // The controller gets the dimmed panel, not the card, because the whole window has to be
    // switched.
    w.gdrpWindow = consentCard->transform.parent();
    StartupCardText(consentCard, "ConsentTitle", "Your privacy", 70, 110, 72, Palette::kInk, true);
    StartupCardText(consentCard, "ConsentBody",
             "We show ads to keep the ocean free. Allow ads picked for you, or keep them general. "
             "You can change this later in the options.",
             210, 330, 44, Palette::kInkSoft);
    // Tops are counted from the card's top edge: the title fills 70 to 180, the body 210 to 540
    // and this row 580 to 690. A taller body needs the row moved down too.
    RectTransform* toggleRow = UiBuild::Rect(consentCard, "ConsentToggleRow", {0, 0}, {1, 0}, {0, 580}, {-96, 110}, {0.5f, 0});
    UiBuild::Label(toggleRow->gameObject, "ConsentToggleLabel", "Personalised ads", 48, Palette::kInk, TextAlign::Left);
    w.adsPersonalizationToggle =
        UiBuild::MakeToggle(toggleRow->gameObject, "ConsentToggle", {1, 0.5f}, {-80, 0}, false);
    w.acceptGDRPButton = UiBuild::MakeButton(consentCard, "ConsentAcceptButton", "Continue", {0.5f, 1}, {0, -80},
                                             {620, 150}, Palette::kAction, 58);

    GameObject* termsCard = StartupModalCard(root, "TermsWindow", 1100);
    w.termsOfServiceWindow = termsCard->transform.parent();
    StartupCardText(termsCard, "TermsTitle", "Welcome aboard!", 70, 110, 72, Palette::kInk, true);
    StartupCardText(termsCard, "TermsBody",
             "Before you dive in, please read and accept our Terms of Service and Privacy Policy.", 210, 250, 46,
             Palette::kInkSoft);
    // The two link buttons are 110 high with tops 140 apart, which leaves a gap of 30 between
    // them.
    w.termsOfServiceButton = UiBuild::MakeButton(termsCard, "TermsOfServiceButton", "Terms of Service", {0.5f, 0},
                                                 {0, 560}, {620, 110}, Palette::kLink, 44);
    w.privacyButton = UiBuild::MakeButton(termsCard, "PrivacyButton", "Privacy Policy", {0.5f, 0}, {0, 700}, {620, 110},
                                          Palette::kLink, 44);
    w.acceptTermsOfService = UiBuild::MakeButton(termsCard, "TermsAcceptButton", "Accept", {0.5f, 1}, {0, -80},
                                                 {620, 150}, Palette::kAction, 58);
    return w;
}

void BuildStartupScene(Scene& scene, const GameContent& content) {
    // Taken before the controller is chosen, so either kind of start-up scene receives the same
    // answer.
    const bool wipe = TakeSaveWipe();
    if (content.menus.controller != StartupController::ABTestManager) {
        BuildMenuStartupScene(scene, content, wipe);
        return;
    }
    // The scene must already belong to an engine with a store, as both pointers are followed
    // unchecked.
    KeyValueStore& store = *scene.engine->store;
    const bool termsAccepted = store.GetInt("bAcceptPrivacyAndTerms") != 0;
    const bool consentAnswered = store.GetInt("bGDRP") != 0;

    const StartupBackdrop backdrop = BuildStartupBackdrop(scene);
    GameObject* root = backdrop.root;
    auto* manager = root->AddComponent<ABTestManager>();
    manager->bDeleteSaves = wipe;
    manager->privacyPolicyAddress = content.privacyPolicyAddress;
    manager->termsOfServiceAddress = content.termsOfServiceAddress;
    manager->loadingText = backdrop.loadingText;

    WireFirstLaunchWindows(*manager, BuildFirstLaunchWindows(root));
    // Hidden only when both answers are stored. With the terms accepted but no consent, this
    // window shows alone; with consent stored but the terms not accepted, both show and consent is
    // asked again.
    manager->gdrpWindow->SetActive(!(termsAccepted && consentAnswered));
    // Shown from the first frame on a first launch so nothing else can be answered before it.
    manager->termsOfServiceWindow->SetActive(!termsAccepted);

    // An empty document leaves the manager's own options as they were.
    if (!content.optionsDocument.empty()) manager->gameOptions = ABTestListFromJson(content.optionsDocument);
    // A returning player has answered both windows: the game loads by itself.
    if (termsAccepted && consentAnswered) root->AddComponent<StartupAutoLoad>()->manager = manager;
}
