// The widgets of the sharks and abilities: a round button per ability on the right, the charge window,
// the shop button on the left and the shop window.
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/abilities/AbilityButtonController.h"
#include "game/abilities/AbilityChargeWindow.h"
#include "game/abilities/SharkScene.h"
#include "game/abilities/SharkShopUI.h"
#include "game/abilities/ShinyEffectController.h"
#include "game/abilities/SnakeAbilitiesManager.h"
#include "game/abilities/SnakeAbilityController.h"
#include "game/core/GameCore.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/Hud.h"
#include "game/ui/Palette.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kRush{1.0f, 0.55f, 0.12f, 1};
// Indexed by the number of a SnakeAbilities value, so the entries must stay in the order of that
// enum. AbilityIcon takes entry 1 for SnakeBlow and entry 2 for LaserEye directly, and would draw
// the wrong tint if the order changed.
constexpr glm::vec4 kAbilityTints[kSnakeAbilities] = {kRush, {0.25f, 0.75f, 0.95f, 1}, {0.95f, 0.2f, 0.3f, 1},
                                                      {1.0f, 0.35f, 0.1f, 1}, {0.35f, 0.8f, 0.3f, 1}};

// A picture of each ability drawn from blocks: rush chevrons, a suction swirl, an eye, a flame, a plus.
void AbilityIcon(GameObject* parent, const std::string& name, SnakeAbilities type, float side) {
    const glm::vec4 white = Palette::kWhite;
    // One hundredth of the icon's side. The shapes below are laid out on a 100 by 100 square and
    // scaled by it: at side 110, u is 1.1 and a bar 40 long becomes 44.
    const float u = side / 100.0f;
    switch (type) {
        case SnakeAbilities::SnakeRush:
            // Two chevrons pointing the way the shark swims.
            for (int i = 0; i < 2; i++) {
                // The first chevron sits at -8 u and the second at 20 u. Positive y runs down, so
                // the second lies 28 u below the first.
                const float dy = (-8.0f + 28.0f * static_cast<float>(i)) * u;
                HudArt::Block(parent, name + "Left" + std::to_string(i), {-12 * u, dy}, {40 * u, 13 * u}, white, 6 * u, 45);
                HudArt::Block(parent, name + "Right" + std::to_string(i), {12 * u, dy}, {40 * u, 13 * u}, white, 6 * u, -45);
            }
            break;
        case SnakeAbilities::SnakeBlow:
            HudArt::Dot(parent, name + "Outer", kCentre, {0, 0}, 60 * u, white);
            // The smaller disc takes the ability's own tint, so only a white ring stays visible.
            // On the logos and shop icons, which stand on a disc of that same tint, the middle
            // looks cut out.
            HudArt::Dot(parent, name + "Inner", kCentre, {0, 0}, 34 * u, kAbilityTints[1]);
            break;
        case SnakeAbilities::LaserEye:
            HudArt::Block(parent, name + "Lid", {0, 0}, {64 * u, 36 * u}, white, 18 * u);
            HudArt::Dot(parent, name + "Pupil", kCentre, {0, 0}, 24 * u, kAbilityTints[2]);
            break;
        case SnakeAbilities::SnakeFireBreath:
            HudArt::Block(parent, name + "Flame", {0, 6 * u}, {40 * u, 40 * u}, white, 10 * u, 45);
            HudArt::Dot(parent, name + "Core", kCentre, {0, 10 * u}, 22 * u, Palette::kCoin);
            break;
        case SnakeAbilities::SnakeGrow:
            HudArt::Block(parent, name + "Bar", {0, 0}, {56 * u, 16 * u}, white, 8 * u);
            HudArt::Block(parent, name + "Post", {0, 0}, {16 * u, 56 * u}, white, 8 * u);
            break;
    }
}

// One ability's round button; the controller of the ability drives it.
void BuildAbilityButton(GameObject* canvas, SnakeAbilityController* ability, float y, const AbilityButtonLook& look) {
    // The ability's name starts each object name, which keeps the buttons' parts apart although
    // they all hang from one canvas.
    const std::string key = AbilityName(ability->abilityType);
    const glm::vec4 tint = kAbilityTints[static_cast<int>(ability->abilityType)];
    const float side = 190;
    // Anchored to the bottom right corner, so a negative y lifts the slot. The slot holds two
    // siblings: the frame with the working button, and the cover for the empty state, made later
    // so that it lies on top.
    RectTransform* slot = UiBuild::Rect(canvas, key + "Ability", {1, 1}, {1, 1}, {-130, y}, {side, side});
    GameObject* frame = UiBuild::Rect(slot->gameObject, key + "AbilityFrame", kCentre, kCentre, {0, 0}, {side, side})->gameObject;
    auto* outline = frame->AddComponent<CanvasGroup>();
    HudArt::Dot(frame, key + "AbilityRim", kCentre, {0, 0}, side, Palette::kHudPlate);
    // The discs shrink from 190 to 174 to 150. That leaves a rim of 8 around the fill, and a band
    // of 12 of the fill visible around the button.
    Image* fill = HudArt::Dot(frame, key + "AbilityFill", kCentre, {0, 0}, side - 16, tint);
    Button* button = UiBuild::MakeButton(frame, key + "Button", "", kCentre, {0, 0}, {side - 40, side - 40}, Palette::kInk, 40);
    // Half the side as corner radius turns the square of 150 into a circle.
    button->gameObject->GetComponent<Image>()->cornerRadius = (side - 40) * 0.5f;
    GameObject* flash = UiBuild::Rect(button->gameObject, key + "AbilityFlash", {0, 0}, {1, 1})->gameObject;
    auto* flashGroup = flash->AddComponent<CanvasGroup>();
    // The glow starts invisible. It is made before the icon, so a flash lights the button behind
    // the picture and does not wash it out.
    flashGroup->alpha = 0;
    HudArt::Dot(flash, key + "AbilityGlow", kCentre, {0, 0}, side - 40, {tint.r, tint.g, tint.b, 0.6f});
    AbilityIcon(button->gameObject, key + "AbilityIcon", ability->abilityType, 110);
    // The marker starts at the top of the ring, 190 / 2 - 8 = 87 above the centre. The same
    // distance is given to the controller as radius below; change both together or the marker
    // leaves the ring.
    Image* marker = HudArt::Dot(frame, key + "AbilityMarker", kCentre, {0, -(side * 0.5f - 8)}, 26, Palette::kWhite);

    // As a sibling of the frame at full size, the cover hides the whole button while active. The
    // recharge button is its child, so both appear and vanish together.
    Image* emptyCover = HudArt::Dot(slot->gameObject, key + "Empty", kCentre, {0, 0}, side, {0.08f, 0.12f, 0.2f, 0.78f});
    Button* recharge = UiBuild::MakeButton(emptyCover->gameObject, key + "EmptyButton", "+", kCentre, {0, 0}, {side - 40, side - 40},
                                           Palette::kAction, 90);
    recharge->gameObject->GetComponent<Image>()->cornerRadius = (side - 40) * 0.5f;
    emptyCover->gameObject->SetActive(false);

    // The controller sits on the slot and gets its parts by pointer. The speeds and scales come
    // from the look, which BuildSharkHud passes unchanged for each ability.
    auto* view = slot->gameObject->AddComponent<AbilityButtonController>();
    view->empty = emptyCover->gameObject;
    view->emptyActiveButton = recharge;
    view->fillUpImg = fill;
    view->activeButtonRect = frame;
    view->flashGroup = flashGroup;
    view->outlineFillGroup = outline;
    view->activeButton = button;
    view->sinCosPoint = marker->gameObject;
    view->radius = side * 0.5f - 8;
    view->activeScale = look.activeScale;
    view->normalScale = look.normalScale;
    view->changeScaleSpeed = look.changeScaleSpeed;
    view->flashingSpeed = look.flashingSpeed;
    view->outlineFlashSpeed = look.outlineFlashSpeed;
    // The ability keeps both the view and the slot. The slot is switched off last, so nothing of
    // the button shows until something activates mainUIElement.
    ability->abilityButtonController = view;
    ability->mainUIElement = slot->gameObject;
    slot->gameObject->SetActive(false);
}

// A line of text across a card at `y` from its top, in a slot named after it.
Text* Line(GameObject* card, const std::string& name, const std::string& text, float y, float height, float size, glm::vec4 color,
           bool bold = false) {
    // The slot stretches across the card, and the -100 is taken off the card's width: a card 860
    // wide gives a line of 760, with 50 free on either side.
    RectTransform* slot = UiBuild::Rect(card, name + "Slot", {0, 0}, {1, 0}, {0, y}, {-100, height});
    Text* t = UiBuild::Label(slot->gameObject, name, text, size, color);
    t->bold = bold;
    return t;
}

Button* WideButton(GameObject* parent, const std::string& name, const std::string& label, glm::vec2 pos, glm::vec4 color) {
    Button* b = UiBuild::MakeButton(parent, name, label, {0.5f, 0}, pos, {560, 140}, color, 56);
    // Half the height of 140, which rounds the ends fully.
    b->gameObject->GetComponent<Image>()->cornerRadius = 70;
    // The label is found by the name MakeButton is expected to give it. If the lookup finds
    // nothing, the button still works and its label is just not bold.
    if (GameObject* l = b->gameObject->FindChild(name + "Label"))
        if (auto* t = l->GetComponent<Text>()) t->bold = true;
    return b;
}

// A dimmed backdrop with a card; the window object opens and closes them.
GameWindowObject* Window(GameObject* canvas, GameObject* controllers, const std::string& name, glm::vec4 dimColor,
                         GameObject** content) {
    // The backdrop fills the canvas and the content is its child, so switching the backdrop off
    // hides the whole window.
    Image* dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, dimColor);
    auto* bg = dim->gameObject->AddComponent<CanvasGroup>();
    GameObject* c = UiBuild::Rect(dim->gameObject, name + "Content", {0, 0}, {1, 1})->gameObject;
    // The window object lives on `controllers`, not on the backdrop, so it is not switched off
    // along with what it opens. Each call adds another one to the same object, which is why
    // callers keep the returned pointer.
    auto* w = controllers->AddComponent<GameWindowObject>();
    w->mainWindow = dim->gameObject;
    w->bgMain = bg;
    w->mainContent = c;
    dim->gameObject->SetActive(false);
    *content = c;
    return w;
}

// Builds the one charge window that the abilities share. Nothing in it belongs to a particular
// ability yet: the texts are empty and the logos hidden, while the pointers stored in
// AbilityChargeWindow let it fill them in later.
AbilityChargeWindow* BuildChargeWindow(GameObject* canvas, GameObject* controllers) {
    GameObject* content = nullptr;
    GameWindowObject* w = Window(canvas, controllers, "AbilityChargeWindow", Palette::kDim, &content);
    Image* card = UiBuild::Panel(content, "AbilityChargeCard", kCentre, kCentre, Palette::kCard, {0, 0}, {860, 980}, 64);
    GameObject* c = card->gameObject;
    auto* window = controllers->AddComponent<AbilityChargeWindow>();
    window->mainWindow = w;
    RectTransform* logos = UiBuild::Rect(c, "AbilityChargeLogos", {0.5f, 0}, {0.5f, 0}, {0, 150}, {200, 200});
    // The logos are stacked in one place and all start hidden. Each is stored with its type, so
    // the right one can be found by ability; two active at once would cover each other.
    for (int i = 0; i < kSnakeAbilities; i++) {
        const auto type = static_cast<SnakeAbilities>(i);
        Image* logo = HudArt::Dot(logos->gameObject, std::string("AbilityChargeLogo") + AbilityName(type), kCentre, {0, 0}, 200,
                                  kAbilityTints[i]);
        AbilityIcon(logo->gameObject, std::string("AbilityChargeLogoIcon") + AbilityName(type), type, 150);
        logo->gameObject->SetActive(false);
        window->abilitiesDataLinkers.push_back({type, logo->gameObject});
    }
    window->abilityNameTxt = Line(c, "AbilityChargeNameText", "", 310, 90, 68, Palette::kInk, true);
    window->abilityDescTxt = Line(c, "AbilityChargeDescText", "", 420, 130, 40, Palette::kInkSoft);
    window->tagsText = Line(c, "AbilityChargeTagsText", "", 520, 60, 36, Palette::kLink);
    // The box and its text are handed over separately: the text can change on its own, while
    // switching the box off hides both.
    RectTransform* timer = UiBuild::Rect(c, "AbilityChargeTimer", {0, 0}, {1, 0}, {0, 600}, {-100, 70});
    window->rechargeTimer = timer->gameObject;
    window->rechargeTimerText = UiBuild::Label(timer->gameObject, "AbilityChargeTimerText", "", 44, Palette::kInk);
    // This button and the offer button below share the position {0, 730}, so they are meant as
    // alternatives. With both active, the offer button, made later, would cover this one.
    window->collectForFree = WideButton(c, "AbilityChargeFreeButton", "FREE CHARGE", {0, 730}, Palette::kAction);
    window->offerButton = WideButton(c, "AbilityChargeOfferButton", "CHARGE NOW", {0, 730}, Palette::kLink);
    // A fully transparent button leaves just its label to see, and the softer ink keeps it quieter
    // than the charge buttons.
    window->closeWindowButton = UiBuild::MakeButton(c, "AbilityChargeCloseButton", "No, thanks", {0.5f, 0}, {0, 880}, {420, 100},
                                                    {0, 0, 0, 0}, 44);
    if (GameObject* l = window->closeWindowButton->gameObject->FindChild("AbilityChargeCloseButtonLabel"))
        l->GetComponent<Text>()->color = Palette::kInkSoft;
    return window;
}

// Builds the button that opens the shop. The slot goes to the shop as shopButton, which
// SharkShopUI::Update switches off during the tutorial; the shine and the badge are inside it and
// disappear with it.
void BuildShopButton(GameObject* canvas, SharkShopUI* shop) {
    RectTransform* slot = UiBuild::Rect(canvas, "SharkShopSlot", {0, 1}, {0, 1}, {130, -560}, {190, 190});
    Button* open = UiBuild::MakeButton(slot->gameObject, "SharkShopButton", "", kCentre, {0, 0}, {190, 190}, Palette::kLink, 40);
    open->gameObject->GetComponent<Image>()->cornerRadius = 48;
    GameObject* b = open->gameObject;
    // A fin over a wave line: the sharks.
    HudArt::Block(b, "SharkShopButtonFin", {8, -22}, {70, 70}, Palette::kWhite, 10, 45);
    // In the button's own colour, this hides the lower part of the turned square. The block spans
    // -22 + 14 = -8 to 36, so just the part of the fin above -8 stays visible.
    HudArt::Block(b, "SharkShopButtonWater", {0, 14}, {150, 44}, Palette::kLink, 0);
    RectTransform* labelSlot = UiBuild::Rect(b, "SharkShopButtonCaption", {0, 1}, {1, 1}, {0, -36}, {0, 50});
    Text* caption = UiBuild::Label(labelSlot->gameObject, "SharkShopButtonText", "SHARKS", 38, Palette::kWhite);
    caption->bold = true;
    Image* glint = HudArt::Block(b, "SharkShopShine", {0, 0}, {34, 170}, {1, 1, 1, 0.35f}, 12, 20);
    auto* shine = glint->gameObject->AddComponent<ShinyEffectController>();
    shine->shinyEffect = glint->rectTransform();
    // The glint and the badge both start off. SharkShopUI::ShowBadge switches them as a pair once
    // a shark can be bought.
    glint->gameObject->SetActive(false);
    shop->shinyEffect = glint->gameObject;
    Image* badge = HudArt::Dot(b, "SharkShopBadge", {1, 0}, {-14, 14}, 56, Palette::kStrength);
    UiBuild::Label(badge->gameObject, "SharkShopBadgeText", "!", 40, Palette::kWhite)->bold = true;
    badge->gameObject->SetActive(false);
    // SharkShopUI::Wake subscribes just to the buttons it finds set, so this and the buttons of
    // the shop window have to be wired before the shop wakes.
    shop->openWindowButton = open;
    shop->shopButton = slot->gameObject;
    shop->newItemIsReady = badge->gameObject;
}

// Fills the shop window in three bands: a top card with name, figures and abilities, an open
// middle for the model, and a bottom card with the price and the buttons. The shop gets pointers
// to the changing parts and redraws them in UpdateSelectButton.
void BuildShopWindow(GameObject* canvas, GameObject* controllers, SharkShopUI* shop) {
    GameObject* content = nullptr;
    // A light backdrop: the turntable's model shows through the middle of the window.
    shop->mainWindow = Window(canvas, controllers, "SharkShopWindow", {0.02f, 0.08f, 0.16f, 0.2f}, &content);
    Image* top = UiBuild::Panel(content, "SharkShopTopCard", {0.5f, 0}, {0.5f, 0}, Palette::kCard, {0, 420}, {940, 480}, 56);
    GameObject* t = top->gameObject;
    Image* ribbon = UiBuild::Panel(t, "SharkShopRibbon", {0.5f, 0}, {0.5f, 0}, Palette::kLink, {0, -30}, {560, 120}, 60);
    UiBuild::Label(ribbon->gameObject, "SharkShopTitle", "SHARKS", 64, Palette::kWhite)->bold = true;
    shop->sharkNameText = Line(t, "SharkShopNameText", "", 120, 90, 72, Palette::kInk, true);
    shop->sharkParamsText = Line(t, "SharkShopParamsText", "", 215, 70, 40, Palette::kInkSoft);
    shop->sharkParamsText->autoShrink = true;
    RectTransform* icons = UiBuild::Rect(t, "SharkShopAbilities", {0.5f, 0}, {0.5f, 0}, {0, 340}, {700, 130});
    // The list is indexed by ability number, since UpdateSelectButton looks icons up that way. Its
    // order is therefore the enum's, not the order on screen.
    shop->snakeAbilitiesList.assign(kSnakeAbilities, nullptr);
    for (int i = 0; i < kSnakeAbilities; i++) {
        const auto type = static_cast<SnakeAbilities>(i);
        const std::string name = std::string("SharkShopAbility") + AbilityName(type);
        // Five icons of 120 at a step of 140 run from -280 to 280 with gaps of 20. These places
        // are provisional: UpdateSelectButton lines up the shown shark's icons afresh.
        Image* icon = HudArt::Dot(icons->gameObject, name, kCentre, {-280.0f + 140.0f * static_cast<float>(i), 0}, 120, kAbilityTints[i]);
        AbilityIcon(icon->gameObject, name + "Icon", type, 90);
        Image* cover = HudArt::Dot(icon->gameObject, name + "Hidden", kCentre, {0, 0}, 120, {0.1f, 0.12f, 0.18f, 0.7f});
        HudArt::Block(cover->gameObject, name + "HiddenLock", {0, 8}, {44, 36}, Palette::kWhiteSoft, 8);
        // Here the controller serves just to cover and uncover the icon, so `hidden` is the one
        // part it is given.
        auto* view = icon->gameObject->AddComponent<AbilityButtonController>();
        view->hidden = cover->gameObject;
        icon->gameObject->SetActive(false);
        shop->snakeAbilitiesList[i] = view;
    }

    // The middle: arrows either side of the model, a lock over sharks not owned.
    shop->prevItem = UiBuild::MakeButton(content, "SharkShopPrevButton", "<", {0, 0.5f}, {100, 40}, {140, 200}, Palette::kLink, 90);
    shop->nextItem = UiBuild::MakeButton(content, "SharkShopNextButton", ">", {1, 0.5f}, {-100, 40}, {140, 200}, Palette::kLink, 90);
    Image* lock = HudArt::Dot(content, "SharkShopLocker", kCentre, {0, 200}, 130, Palette::kHudPlate);
    HudArt::Block(lock->gameObject, "SharkShopLockerBody", {0, 14}, {62, 48}, Palette::kCoin, 10);
    HudArt::Block(lock->gameObject, "SharkShopLockerShackle", {0, -20}, {40, 40}, {0, 0, 0, 0}, 20);
    HudArt::Dot(lock->gameObject, "SharkShopLockerHole", kCentre, {0, 12}, 14, Palette::kInk);
    shop->locker = lock->gameObject;

    // Anchored to the bottom edge, as the top card is to the top edge, so on a taller screen the
    // gap for the model grows.
    Image* bottom = UiBuild::Panel(content, "SharkShopBottomCard", {0.5f, 1}, {0.5f, 1}, Palette::kCard, {0, -300}, {940, 520}, 56);
    GameObject* b = bottom->gameObject;
    shop->levelRequireText = Line(b, "SharkShopLevelText", "", 60, 70, 46, Palette::kStrength, true);
    shop->comingSoonText = Line(b, "SharkShopComingSoonText", "Coming soon", 190, 100, 64, Palette::kInkSoft, true);
    // The buy button, the select button and the "Coming soon" line share the height 190.
    // UpdateSelectButton leaves one of the three active for the shown shark.
    shop->buyButton = WideButton(b, "SharkShopBuyButton", "", {0, 190}, Palette::kAction);
    // A shark that cannot be afforded keeps its button and price in view; the button is greyed and
    // not interactable.
    shop->buyButton->disabledTint = {0.7f, 0.72f, 0.76f, 1};
    RectTransform* gem = UiBuild::Rect(shop->buyButton->gameObject, "SharkShopPriceGem", {0, 0.5f}, {0, 0.5f}, {110, 0}, {80, 80});
    HudArt::GemIcon(gem->gameObject, "SharkShopPriceGem", 80);
    // Makes room for the gem: in a button 560 wide the slot runs from 150 to 510, while the gem,
    // 80 wide around x 110, ends at 150.
    RectTransform* priceSlot = UiBuild::Rect(shop->buyButton->gameObject, "SharkShopPriceSlot", {0, 0}, {1, 1}, {50, 0}, {-200, 0});
    shop->selectButton_text = UiBuild::Label(priceSlot->gameObject, "SharkShopPriceText", "0", 64, Palette::kWhite);
    shop->selectButton_text->bold = true;
    shop->selectSharkButton = WideButton(b, "SharkShopSelectButton", "SELECT", {0, 190}, Palette::kLink);
    shop->closeWindowButton = UiBuild::MakeButton(b, "SharkShopCloseButton", "Close", {0.5f, 0}, {0, 360}, {420, 110}, {0, 0, 0, 0}, 48);
    if (GameObject* l = shop->closeWindowButton->gameObject->FindChild("SharkShopCloseButtonLabel"))
        l->GetComponent<Text>()->color = Palette::kInkSoft;
}
}  // namespace

void BuildSharkHud(GameObject* canvas, GameObject* controllers, GameCore* core) {
    // A scene without sharks is allowed and simply gets none of these widgets. BuildSharkRoster
    // sets both pointers, so it has to run before this.
    if (!core || !core->abilitiesManager || !core->sharkShopUI) {
        Log::Info("hud: no sharks in this scene; no ability buttons or shark shop");
        return;
    }
    SnakeAbilitiesManager& abilities = *core->abilitiesManager;
    // The column grows upwards from -560 to -780, -1000 and so on. At a height of 190 each, a step
    // of 220 leaves 30 between buttons. The first ability in the list is the lowest.
    float y = -560;
    for (SnakeAbilityController* a : abilities.snakeAbilities) {
        BuildAbilityButton(canvas, a, y, abilities.buttonLook);
        y -= 220;
    }
    BuildShopButton(canvas, core->sharkShopUI);
    // The windows go over the buttons.
    AbilityChargeWindow* window = BuildChargeWindow(canvas, controllers);
    window->tagsDataBase = abilities.tagsDataBase;
    // A second pass, because the charge window is built after the buttons in order to lie over
    // them. Every ability gets the same window.
    for (SnakeAbilityController* a : abilities.snakeAbilities) a->abilityWindow = window;
    BuildShopWindow(canvas, controllers, core->sharkShopUI);
}
