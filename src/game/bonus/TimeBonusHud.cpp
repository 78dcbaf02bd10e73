/*
 * Builds the widgets of three time bonuses in code and hands pointers to them to their manager
 * components. BuildTimeBonuses is the entry: it finds the canvas, makes one object that holds the
 * managers and the window components, and calls the three builders. HUD buttons go under the safe
 * area, while the windows hang on the whole canvas so that their dimming is not cut to that area.
 * Card, Line and WideButton are the shared pieces of the two windows. The builders fill the
 * managers' fields and leave the behaviour to them.
 */
#include "game/bonus/TimeBonusHud.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/bonus/DoubleMoney.h"
#include "game/bonus/ReturnReward.h"
#include "game/core/GameCore.h"
#include "game/core/Prestige.h"
#include "game/scenes/GameContent.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/Palette.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// A hidden modal card with a title ribbon; its window component goes on `controllers`.
GameWindowObject* Card(GameObject* canvas, GameObject* controllers, const std::string& name, const std::string& title,
                       GameObject** content) {
    // The dim panel is the parent of the card, so switching it off hides the whole window.
    Image* dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, Palette::kDim);
    auto* bg = dim->gameObject->AddComponent<CanvasGroup>();
    Image* card = UiBuild::Panel(dim->gameObject, name + "Card", kCentre, kCentre, Palette::kCard, {0, 40}, {860, 980}, 64);
    // Positions run down from the top edge, so -50 lifts the ribbon over the card's rim.
    Image* ribbon = UiBuild::Panel(card->gameObject, name + "Ribbon", {0.5f, 0}, {0.5f, 0}, Palette::kAction, {0, -50},
                                   {640, 150}, 75);
    UiBuild::Label(ribbon->gameObject, name + "Title", title, 70, Palette::kWhite)->bold = true;
    auto* window = controllers->AddComponent<GameWindowObject>();
    window->mainWindow = dim->gameObject;
    window->bgMain = bg;
    window->mainContent = card->gameObject;
    dim->gameObject->SetActive(false);
    *content = card->gameObject;
    return window;
}

// A line of text across the card at height y from its top.
Text* Line(GameObject* card, const std::string& name, const std::string& text, float y, float fontSize, glm::vec4 color) {
    // The slot spans the card less 80 units, 780 of 860, and is 1.6 times the font size tall, so
    // size 40 gets 64.
    RectTransform* slot = UiBuild::Rect(card, name + "Slot", {0, 0}, {1, 0}, {0, y}, {-80, fontSize * 1.6f});
    Text* t = UiBuild::Label(slot->gameObject, name, text, fontSize, color);
    // Text too long for the slot shrinks on its one line instead of wrapping into the line below.
    t->wrap = false;
    t->autoShrink = true;
    return t;
}

Button* WideButton(GameObject* card, const std::string& name, const std::string& label, float y, glm::vec4 color) {
    Button* b = UiBuild::MakeButton(card, name, label, {0.5f, 0}, {0, y}, {640, 150}, color, 54);
    // Half of the 150 height, which makes the ends round.
    b->gameObject->GetComponent<Image>()->cornerRadius = 75;
    return b;
}

void BuildDoubleMoney(GameObject* safe, GameObject* controllers) {
    auto* manager = controllers->AddComponent<Runtime2XManager>();
    manager->button = UiBuild::MakeButton(safe, "DoubleMoneyButton", "2x $", {0, 0}, {120, 440}, {190, 130}, Palette::kCoin, 52);
    manager->button->gameObject->GetComponent<Image>()->cornerRadius = 65;
    // The label is looked up as the button's name plus Label; renaming the button without changing
    // this string would leave the default colour.
    if (GameObject* label = manager->button->gameObject->FindChild("DoubleMoneyButtonLabel"))
        label->GetComponent<Text>()->color = Palette::kInk;
    Image* plate = UiBuild::Panel(safe, "DoubleMoneyTimer", {0, 0}, {0, 0}, Palette::kHudPlate, {120, 560}, {190, 80}, 40);
    // The plate only shows the time, so it must not catch touches meant for what lies behind it.
    plate->raycastTarget = false;
    manager->timerText = UiBuild::Label(plate->gameObject, "DoubleMoneyTimerText", "05:00", 46, Palette::kCoin);
    manager->timerText->bold = true;
    manager->timerShow = plate->gameObject;
    plate->gameObject->SetActive(false);
}

void BuildReturnWindow(GameObject* canvas, GameObject* controllers, const GameContent& content) {
    auto* manager = controllers->AddComponent<ReturnRewardManager>();
    manager->defaultMoney = content.defaultMoney;
    manager->moneyAddPerLvl = content.moneyAddPerLvl;
    GameObject* card = nullptr;
    manager->retutrnWindowObj = Card(canvas, controllers, "ReturnWindow", "WELCOME BACK!", &card);
    // AwayLine(0) gives the line its real form until an actual time is put in.
    manager->returnText = Line(card, "ReturnAwayText", ReturnRewardManager::AwayLine(0), 190, 40, Palette::kInkSoft);
    Line(card, "ReturnEarnedLabel", "Your shark earned meanwhile:", 280, 38, Palette::kInkSoft);
    manager->moneyEearned = Line(card, "ReturnMoneyText", "0", 380, 84, Palette::kInk);
    manager->moneyEearned->bold = true;
    // The caption starts empty, and its text object is handed to the manager below as
    // potenitialMoneyForAds; if the lookup fails, that field stays null.
    manager->collectMoneyForAdsButton = WideButton(card, "ReturnOfferButton", "", 540, Palette::kAction);
    if (GameObject* label = manager->collectMoneyForAdsButton->gameObject->FindChild("ReturnOfferButtonLabel"))
        manager->potenitialMoneyForAds = label->GetComponent<Text>();
    manager->closeButton = WideButton(card, "ReturnCollectButton", "Collect", 730, Palette::kLink);
}

void BuildPrestige(GameObject* safe, GameObject* canvas, GameObject* controllers, GameCore* core, const GameContent& content) {
    auto* manager = controllers->AddComponent<PrestigeManager>();
    // core is not checked again, since BuildTimeBonuses has refused null; the sizeAttribute
    // pointer is copied now, so it must be set before this runs.
    manager->sizeAtt = core->sizeAttribute;
    manager->prestigeCurve = content.prestigeCurve;
    manager->prestigeButton = UiBuild::MakeButton(safe, "PrestigeButton", "1.000x", {1, 0}, {-130, 440}, {230, 130},
                                                  Palette::kExp, 46);
    manager->prestigeButton->gameObject->GetComponent<Image>()->cornerRadius = 65;
    if (GameObject* label = manager->prestigeButton->gameObject->FindChild("PrestigeButtonLabel"))
        manager->buttonPrestigeTxt = label->GetComponent<Text>();
    GameObject* card = nullptr;
    manager->mainWindow = Card(canvas, controllers, "PrestigeWindow", "PRESTIGE", &card);
    Line(card, "PrestigeHint", "Start again with a bigger coin multiplier. Gems stay yours.", 180, 34, Palette::kInkSoft);
    const char* names[3] = {"Current", "Add", "Final"};
    const char* captions[3] = {"Now", "Prestige adds", "After prestige"};
    // These point to the manager's own fields so that the loop can fill them; the three arrays
    // must keep the same order.
    Text** texts[3] = {&manager->currentPrestigeTxt, &manager->addPrestigeTxt, &manager->finalPrestigeTxt};
    for (int i = 0; i < 3; i++) {
        // Rows are placed at 280, 390 and 500; at 90 tall they leave gaps of 20.
        const float y = 280 + 110 * static_cast<float>(i);
        RectTransform* row = UiBuild::Rect(card, std::string("Prestige") + names[i] + "Row", {0, 0}, {1, 0}, {0, y}, {-120, 90});
        UiBuild::Label(row->gameObject, std::string("Prestige") + names[i] + "Caption", captions[i], 42, Palette::kInkSoft,
                       TextAlign::Left);
        *texts[i] = UiBuild::Label(row->gameObject, std::string("Prestige") + names[i] + "Text", "1.000", 52, Palette::kInk,
                                   TextAlign::Right);
        (*texts[i])->bold = true;
    }
    manager->prestigeNowButton = WideButton(card, "PrestigeNowButton", "PRESTIGE NOW", 610, Palette::kExp);
    manager->closeButton = WideButton(card, "PrestigeCloseButton", "Not now", 790, Palette::kLink);
}
}  // namespace

void BuildTimeBonuses(Scene& scene, GameCore* core, const GameContent& content) {
    if (!core || !core->mainCanvas) {
        Log::Warning("time bonuses: no game screen to build on; no double money, return reward or prestige");
        return;
    }
    GameObject* canvas = core->mainCanvas;
    GameObject* safe = canvas->FindChild("HudSafeArea");
    if (!safe) safe = canvas;
    // Each call makes a new set of managers and widgets, so a second call in one scene would
    // double them.
    GameObject* controllers = scene.CreateObject("TimeBonuses");
    BuildDoubleMoney(safe, controllers);
    BuildPrestige(safe, canvas, controllers, core, content);
    BuildReturnWindow(canvas, controllers, content);
}
