/*
 * Builds the tutorial's objects and connects them to the manager, leaving everything hidden.
 * BuildTutorial makes a canvas with one group per step, each holding a hand and a line of help,
 * and stores the group in `hands` under the step's value, so that the manager switches both with
 * one call. BuildHints adds two more hands beside HUD buttons for RuntimeTutorial; they are not
 * under the tutorial canvas and so remain when the manager destroys it.
 */
#include "game/tutorial/TutorialScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuild.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/SharknadoUI.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/tutorial/HandArt.h"
#include "game/tutorial/RuntimeTutorial.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/Palette.h"

namespace {
// Anchors are fractions of the parent, with y 0 at the top and 1 at the bottom. Positions are
// offsets from the anchor, so a negative y from a bottom anchor goes up the screen.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kTopRight{1, 0}, kBottomLeft{0, 1}, kTopLeft{0, 0};
constexpr glm::vec2 kHandSize{180, 180};

// Where a step's hand rests, which way it points and what it plays (layout y runs down).
struct HandPlace {
    glm::vec2 anchor;
    glm::vec2 at;
    // One of TutorialHand's stages. It is independent of pointsDown, which only picks the picture,
    // so the two have to be chosen to match.
    int stage;
    bool pointsDown;
};

TutorialHand* MakeHand(GameObject* parent, const std::string& name, const HandPlace& place) {
    Image* image = UiBuild::Panel(parent, name, place.anchor, place.anchor, Palette::kWhite, place.at, kHandSize);
    // Hands lie over or near the buttons they point at, so they must not take the taps meant for
    // them. The plates and labels below do the same.
    image->raycastTarget = false;
    image->texture = HandArt::Released(place.pointsDown);
    auto* hand = image->gameObject->AddComponent<TutorialHand>();
    hand->stage = place.stage;
    hand->pose.hand = image;
    hand->pose.rel = HandArt::Released(place.pointsDown);
    hand->pose.hold = HandArt::Holding(place.pointsDown);
    hand->pose.normScale = kHandSize;
    // The pressed picture is drawn smaller: 180 * 0.82 = 147.6 units a side.
    hand->pose.holdScale = kHandSize * 0.82f;
    return hand;
}

Text* Line(GameObject* parent, const std::string& name, const std::string& text, float size, glm::vec4 color) {
    Text* t = UiBuild::Label(parent, name, text, size, color);
    t->raycastTarget = false;
    t->bold = true;
    t->wrap = false;
    t->autoShrink = true;
    return t;
}

// A plate with one line of help; a counter beside it when `counter` is asked for.
GameObject* Message(GameObject* parent, const std::string& name, const std::string& text, glm::vec2 anchor, glm::vec2 at,
                    Text** counter = nullptr) {
    // With a counter the text slot is 200 narrower than the plate and moved 80 to the left, which
    // leaves 620 of the 820 units for text and room at the right for the 150-wide badge. Without
    // one, 700 of 760 go to the text.
    const float width = counter ? 820.0f : 760.0f;
    Image* plate = UiBuild::Panel(parent, name, anchor, anchor, Palette::kHudPlate, at, {width, 110}, 55);
    plate->raycastTarget = false;
    RectTransform* textSlot = UiBuild::Rect(plate->gameObject, name + "Slot", {0, 0}, {1, 1}, {counter ? -80.0f : 0.0f, 0},
                                            {counter ? -200.0f : -60.0f, -20});
    Line(textSlot->gameObject, name + "Text", text, 46, Palette::kWhite);
    // Hands the label back through `counter` for the manager to update. Its first text is a
    // placeholder: the jump step, for one, rewrites it to "0/3" before it is shown.
    if (counter) {
        Image* badge = UiBuild::Panel(plate->gameObject, name + "Badge", {1, 0.5f}, {1, 0.5f}, Palette::kCoin, {-90, 0},
                                      {150, 84}, 42);
        badge->raycastTarget = false;
        *counter = Line(badge->gameObject, name + "Counter", "0/5", 48, Palette::kInk);
    }
    return plate->gameObject;
}

// One step's group: its hand and, when given, its line of help.
GameObject* Step(GameObject* layer, TutorialState state, const HandPlace& place, const char* help, glm::vec2 helpAnchor,
                 glm::vec2 helpAt, Text** counter = nullptr) {
    // The parts take their names from the state: Movement gives TutorialMovement,
    // TutorialMovementHand and TutorialMovementHelp.
    const std::string name = std::string("Tutorial") + TutorialStateName(state);
    GameObject* group = UiBuild::Rect(layer, name, {0, 0}, {1, 1})->gameObject;
    MakeHand(group, name + "Hand", place);
    if (help) Message(group, name + "Help", help, helpAnchor, helpAt, counter);
    // Hidden as a group, so showing it later enables the hand inside and starts its animation from
    // the beginning.
    group->SetActive(false);
    return group;
}

// Reads `core` without a check; BuildTutorial has already returned when it is null. A missing card
// or button just leaves that hint null.
void BuildHints(Scene& scene, GameCore* core) {
    GameObject* root = scene.CreateObject("RuntimeHints");
    auto* hints = root->AddComponent<RuntimeTutorial>();
    hints->sizeAttribute = core->sizeAttribute;
    hints->levelUpManager = core->levelManager;
    // Beside their buttons on the HUD, so the windows that open over the HUD cover them too.
    if (GameObject* card = scene.Find("SizeUpgradeSlot")) {
        hints->tutorialSizeUpgrade = MakeHand(card, "SizeUpgradeHint", {kTop, {0, -110}, 1, true})->gameObject;
        hints->tutorialSizeUpgrade->SetActive(false);
    }
    if (LevelManager* level = core->levelManager; level && level->lvlUpButton) {
        hints->tutorialLevelUp = MakeHand(level->lvlUpButton->gameObject, "LevelUpHint", {kBottom, {0, 140}, 4, false})->gameObject;
        hints->tutorialLevelUp->SetActive(false);
    }
}
}  // namespace

// Call this after the spawners and the sharknado meter are in the scene: they are looked up once,
// here. One that is not found stays null, and the manager passes over what depends on it. Without
// a core, neither the tutorial nor the HUD hints are built.
TutorialManager* BuildTutorial(Scene& scene, GameCore* core) {
    if (!core) {
        Log::Error("tutorial: no game core to lead the first run with; no tutorial");
        return nullptr;
    }
    Canvas* canvas = UiBuild::MakeCanvas(scene, "TutorialCanvas", 3);
    RectTransform* safe = UiBuild::Rect(canvas->gameObject, "TutorialSafeArea", {0, 0}, {1, 1});
    safe->inSafeArea = true;
    GameObject* layer = safe->gameObject;

    // The manager sits on an object of its own because the canvas is switched off below, and it is
    // the manager's Wake that turns it on.
    auto* t = scene.CreateObject("Tutorial")->AddComponent<TutorialManager>();
    t->tutorialCanvas = canvas->gameObject;
    t->flySpawnManager = scene.FindComponent<FlyBonusSpawnManager>();
    t->pirateChestSpawnManager = scene.FindComponent<PirateChestSpawnManager>();
    t->sharknadoMeter = scene.FindComponent<SharknadoUI>();

    const HandPlace steer{kCentre, {0, 230}, 0, false};
    const HandPlace jump{kCentre, {0, 330}, 2, false};
    const glm::vec2 helpAt{0, 30};
    // Sized before the steps are added, since the lambda writes by index and does not grow the
    // list.
    t->hands.resize(kTutorialSteps, nullptr);
    auto step = [&](TutorialState s, const HandPlace& place, const char* help, glm::vec2 anchor, glm::vec2 at, Text** counter = nullptr) {
        t->hands[static_cast<size_t>(s)] = Step(layer, s, place, help, anchor, at, counter);
    };
    step(TutorialState::Movement, steer, "Drag to steer your shark", kCentre, helpAt);
    step(TutorialState::Eatfood, steer, "Eat 5 small fish", kCentre, helpAt, &t->eatedFood);
    // Measured up from the bottom edge: the hand rests 520 units above it and the help 140 higher,
    // clear of the hand.
    step(TutorialState::SizeUpgrade, {kBottom, {-356, -520}, 1, true}, "Grow a bigger mouth!", kBottom, {-100, -660});
    step(TutorialState::LevelUp, {kTop, {0, 600}, 4, false}, "Level up for a coin bonus!", kTop, {0, 740});
    step(TutorialState::Jump, jump, "Swipe up hard to jump!", kCentre, helpAt);
    step(TutorialState::JumpShark, jump, "Jump 3 times", kCentre, helpAt, &t->sharkJumpText);
    step(TutorialState::EatSeagull, jump, "Jump and catch the gull!", kCentre, helpAt);
    step(TutorialState::Sharknado, steer, "Eat 5 fish for the sharknado", kCentre, helpAt, &t->sharknadoEatedFood);
    step(TutorialState::SharknadoClick, {kTopLeft, {130, 960}, 1, false}, "Start the sharknado!", kCentre, helpAt);
    step(TutorialState::TutorialChest, steer, "Eat the pirate chest ahead!", kCentre, helpAt);
    step(TutorialState::UnlockChest, {kTopRight, {-120, 250}, 4, false}, "Tap your chest to open it!", kTopRight, {-420, 400});
    step(TutorialState::UnlockShark, {kBottomLeft, {130, -745}, 1, true}, "A new shark is ready: open the shop!", kBottomLeft,
         {440, -900});

    t->eatSeagullMessage = Message(layer, "TutorialGullMissed", "The gull got away! Jump sooner next time", kCentre, helpAt);
    t->eatSeagullMessage->SetActive(false);
    // This plate and the level plate below share one position, which works because
    // ShowSharkProgress hides one whenever it shows the other.
    t->collectCoins = Message(layer, "TutorialGemsToShark", "Gems for a new shark", kTop, {0, 560}, &t->collectCoinsToEvolve);
    t->collectCoins->SetActive(false);
    t->reachReqLvl = Message(layer, "TutorialLevelToShark", "Level for a new shark", kTop, {0, 560}, &t->currentLvl);
    t->reachReqLvl->SetActive(false);
    // A skipped tutorial never shows its canvas: Wake turns it on only when the run goes ahead.
    canvas->gameObject->SetActive(false);

    BuildHints(scene, core);
    return t;
}
