/*
 * Builds the in-game screen and hands the finished widgets to the objects that run them. Helpers
 * at the top draw icons, cards and plates from rounded panels, and BuildHud calls them in drawing
 * order, so that later widgets cover earlier ones. Nothing is returned: the canvas, the popup
 * manager and the bursts are stored in GameCore, while other widgets go to the player controller,
 * the attributes and the LevelManager found there. Those must therefore be set on GameCore
 * beforehand; the wiring of a missing one is skipped.
 */
#include "game/ui/Hud.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/bonus/GameAdsManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/ui/ChestEarnPopup.h"
#include "game/ui/CoinEarnPopup.h"
#include "game/ui/CurrencyEarnPopup.h"
#include "game/ui/CurrencyDrawUI.h"
#include "game/ui/CurrencyPileElement.h"
#include "game/ui/DiamondEarnPopup.h"
#include "game/ui/ExpEarnPopup.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/ui/Palette.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/ui/PulseScale.h"
#include "game/ui/SimpleTextPopup.h"
#include "game/ui/UpgradeButtonController.h"
#include "game/ui/UpgradeEffectManager.h"
#include "game/abilities/SharkScene.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Reference pixels the top rows (counters, level bar) and the upgrade cards take from the open water.
constexpr float kOpenWaterTop = 340, kOpenWaterBottom = 470;

// A corner radius of half the side turns the square panel into a circle: side 72 gets radius 36.
// It takes no touches, so an ornament on a button does not catch the press meant for the button.
Image* Dot(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float side, glm::vec4 color) {
    Image* i = UiBuild::Panel(parent, name, anchor, anchor, color, pos, {side, side}, side * 0.5f);
    if (i) i->raycastTarget = false;
    return i;
}

// A centred ornament, measured from the parent's middle with y down, so a negative y moves it up.
// Like Dot it takes no touches; degrees turns it about its own centre.
Image* Block(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
             float radius = 0, float degrees = 0) {
    Image* i = UiBuild::Panel(parent, name, kCentre, kCentre, color, pos, size, radius);
    if (!i) return nullptr;
    i->raycastTarget = false;
    if (degrees != 0) i->gameObject->transform.SetLocalEulerAngles({0, 0, degrees});
    return i;
}

// The icons are built from rounded blocks: the font has no pictures.
void CoinIcon(GameObject* parent, const std::string& name, float side) {
    // Three layers from back to front, all sized from side so that one drawing serves every use.
    // At side 72 the rim is 72 wide, the face 57.6 and the mark about 11.5 by 33.
    Dot(parent, name + "Rim", kCentre, {0, 0}, side, Palette::kCoinRim);
    Dot(parent, name + "Face", kCentre, {0, 0}, side * 0.8f, Palette::kCoin);
    Block(parent, name + "Mark", {0, 0}, {side * 0.16f, side * 0.46f}, Palette::kCoinRim, side * 0.08f);
}

// Squares turned by 45 degrees read as diamonds. The body's side is 0.7 of the icon because its
// diagonal is then 0.7 x 1.414, about 0.99, so the turned shape just fits the icon's box. The
// facet is shifted up and left to look like a highlight.
void GemIcon(GameObject* parent, const std::string& name, float side) {
    Block(parent, name + "Body", {0, 0}, {side * 0.7f, side * 0.7f}, Palette::kGemDeep, side * 0.12f, 45);
    Block(parent, name + "Facet", {-side * 0.08f, -side * 0.08f}, {side * 0.34f, side * 0.34f}, Palette::kGem,
          side * 0.08f, 45);
}

void ExpIcon(GameObject* parent, const std::string& name, float side) {
    Dot(parent, name + "Glow", kCentre, {0, 0}, side, Palette::kExp);
    Text* t = UiBuild::Label(parent, name + "Label", "XP", side * 0.42f, Palette::kWhite);
    if (t) t->bold = true;
}

void ChestIcon(GameObject* parent, const std::string& name, float side) {
    Block(parent, name + "Box", {0, side * 0.08f}, {side, side * 0.66f}, Palette::kChest, side * 0.12f);
    Block(parent, name + "Lid", {0, -side * 0.3f}, {side, side * 0.3f}, Palette::kChestLid, side * 0.12f);
    Block(parent, name + "Lock", {0, -side * 0.1f}, {side * 0.2f, side * 0.26f}, Palette::kCoin, side * 0.05f);
}

// A centre-anchored popup object (CanvasPoint.h places it) with a unique name.
RectTransform* PopupRect(GameObject* parent, const std::string& name, glm::vec2 size) {
    return UiBuild::Rect(parent, name, kCentre, kCentre, {0, 0}, size);
}

// Pooled and burst icons get numbered names so every live widget stays unique.
std::string Numbered(const std::shared_ptr<int>& counter, const char* base) { return base + std::to_string(++*counter); }

// Builds one counter plate and returns its number text, for CurrencyDrawUI to write to. The icon
// comes back through iconOut, which must not be null, because flying rewards need it as their
// target.
Text* CounterPlate(GameObject* canvas, const std::string& name, float x, float width, bool coin,
                   RectTransform** iconOut) {
    Image* plate = UiBuild::Panel(canvas, name + "Plate", {0, 0}, {0, 0}, Palette::kHudPlate, {x, 56}, {width, 112}, 56);
    // With the pivot in the top-left corner, x is the plate's left edge. The coin plate covers 36
    // to 396 and the gem plate starts at 420, which leaves a gap of 24.
    plate->rectTransform()->pivot = {0, 0};
    plate->raycastTarget = false;
    RectTransform* icon = UiBuild::Rect(plate->gameObject, name + "Icon", {0, 0.5f}, {0, 0.5f}, {58, 0}, {96, 96});
    if (coin) CoinIcon(icon->gameObject, name + "Icon", 96);
    else GemIcon(icon->gameObject, name + "Icon", 96);
    *iconOut = icon;
    // Stretched over the plate, 130 narrower and shifted right by 50, so the text starts 115 from
    // the left and ends 15 from the right. The icon ends at 106, clear of the number.
    RectTransform* slot = UiBuild::Rect(plate->gameObject, name + "Slot", {0, 0}, {1, 1}, {50, 0}, {-130, 0});
    Text* t = UiBuild::Label(slot->gameObject, name, "0", 64, Palette::kWhite);
    t->bold = true;
    // Large totals shrink to fit the slot and, with wrapping off, stay on one line.
    t->autoShrink = true;
    t->wrap = false;
    return t;
}

// What sets one upgrade card apart. The key does more than name widgets: it is also the caption
// the player reads, and BuildUpgradeButton picks the icon by comparing it, so changing its
// spelling changes all three.
struct AttributeLook {
    const char* key;  // the widget names begin with it
    glm::vec4 tint;
};

// Builds one card at the bottom of the screen and gives its changing parts to the attribute. The
// slot holds the card and the popup root side by side; x is the offset of the card's middle from
// the middle of the safe area.
void BuildUpgradeButton(GameObject* canvas, GameAttribute* attribute, const AttributeLook& look, float x) {
    const std::string key = look.key;
    const glm::vec2 size{316, 372};
    // Anchored and pivoted at the bottom: the card's lower edge is 48 above the safe area's end
    // and its top at 48 + 372 = 420. That leaves 50 below the open water, which ends at 470.
    RectTransform* slot = UiBuild::Rect(canvas, key + "UpgradeSlot", {0.5f, 1}, {0.5f, 1}, {x, -48}, size, {0.5f, 1});
    Button* button = UiBuild::MakeButton(slot->gameObject, key + "UpgradeButton", "", kCentre, {0, 0}, size,
                                         Palette::kCard, 40);
    button->disabledTint = {0.78f, 0.80f, 0.84f, 1};
    // The button is made with an empty caption, and its label object is switched off because the
    // card carries its own texts.
    if (GameObject* label = button->gameObject->FindChild(key + "UpgradeButtonLabel")) label->SetActive(false);
    auto* image = button->gameObject->GetComponent<Image>();
    image->cornerRadius = 44;
    GameObject* face = button->gameObject;
    auto* group = face->AddComponent<CanvasGroup>();

    Image* header = UiBuild::Panel(face, key + "UpgradeHeader", {0, 0}, {1, 0}, look.tint, {0, 0}, {0, 86}, 44);
    header->rectTransform()->pivot = {0.5f, 0};
    header->raycastTarget = false;
    // Squares off the header's lower corners so it reads as the card's cap.
    Image* cap = UiBuild::Panel(header->gameObject, key + "UpgradeHeaderBase", {0, 1}, {1, 1}, look.tint, {0, -22}, {0, 44});
    cap->raycastTarget = false;
    Text* name = UiBuild::Label(header->gameObject, key + "NameText", key, 46, Palette::kWhite);
    name->bold = true;

    RectTransform* iconRect = UiBuild::Rect(face, key + "Icon", {0.5f, 0}, {0.5f, 0}, {0, 160}, {120, 120});
    GameObject* icon = iconRect->gameObject;
    Dot(icon, key + "IconBack", kCentre, {0, 0}, 128, {look.tint.r, look.tint.g, look.tint.b, 0.22f});
    // Any key other than Size and Speed falls through to the last icon, a bar with a block at each
    // end, so a new attribute needs its own branch to look different.
    if (key == "Size") {
        Dot(icon, key + "IconBig", kCentre, {10, 10}, 84, look.tint);
        Dot(icon, key + "IconSmall", kCentre, {-30, -30}, 40, Palette::kWhite);
    } else if (key == "Speed") {
        // Two arrowheads side by side, each made of two strokes tilted opposite ways. Their
        // offsets come to -22 and 16, a step of 38.
        for (int i = 0; i < 2; i++) {
            const float dx = -22.0f + 38.0f * static_cast<float>(i);
            Block(icon, key + "IconUp" + std::to_string(i), {dx, -16}, {56, 18}, look.tint, 9, -45);
            Block(icon, key + "IconDown" + std::to_string(i), {dx, 16}, {56, 18}, look.tint, 9, 45);
        }
    } else {
        Block(icon, key + "IconBar", {0, 0}, {96, 16}, look.tint, 8);
        Block(icon, key + "IconLeft", {-38, 0}, {22, 70}, look.tint, 8);
        Block(icon, key + "IconRight", {38, 0}, {22, 70}, look.tint, 8);
    }

    RectTransform* lvlSlot = UiBuild::Rect(face, key + "LevelSlot", {0, 0}, {1, 0}, {0, 236}, {0, 50});
    Text* lvl = UiBuild::Label(lvlSlot->gameObject, key + "LevelText", "lvl.1", 38, Palette::kInkSoft);
    lvl->bold = true;

    // Once the pivot moves to the bottom edge, the plate sits 16 above the card's lower edge, and
    // its width is the card's less 32, or 284.
    Image* pricePlate = UiBuild::Panel(face, key + "PricePlate", {0, 1}, {1, 1}, Palette::kAction, {0, -16}, {-32, 84}, 42);
    pricePlate->rectTransform()->pivot = {0.5f, 1};
    pricePlate->raycastTarget = false;
    RectTransform* coin = UiBuild::Rect(pricePlate->gameObject, key + "PriceCoin", {0, 0.5f}, {0, 0.5f}, {46, 0}, {56, 56});
    CoinIcon(coin->gameObject, key + "PriceCoin", 56);
    RectTransform* priceSlot = UiBuild::Rect(pricePlate->gameObject, key + "PriceSlot", {0, 0}, {1, 1}, {30, 0}, {-80, 0});
    Text* price = UiBuild::Label(priceSlot->gameObject, key + "PriceText", "0", 48, Palette::kWhite);
    price->bold = true;
    price->autoShrink = true;
    price->wrap = false;

    // The marker rides on the card's corner while the wallet covers the price.
    Image* arrow = Dot(face, key + "UpgradeArrow", {1, 0}, {-30, 10}, 76, Palette::kAction);
    Dot(arrow->gameObject, key + "UpgradeArrowRing", kCentre, {0, 0}, 60, Palette::kActionLight);
    Block(arrow->gameObject, key + "UpgradeArrowLeft", {-9, 2}, {34, 12}, Palette::kWhite, 6, 45);
    Block(arrow->gameObject, key + "UpgradeArrowRight", {9, 2}, {34, 12}, Palette::kWhite, 6, -45);

    // A point without size, 10 above the card. It hangs from the slot, beside the card and outside
    // its CanvasGroup, so dimming the card leaves the popups shown here alone.
    RectTransform* popupRoot = UiBuild::Rect(slot->gameObject, key + "UpgradePopupRoot", {0.5f, 0}, {0.5f, 0}, {0, -10}, {0, 0});

    auto* press = slot->gameObject->AddComponent<UpgradeButtonController>();
    press->btn = button;
    press->upgradeButtonRect = face;
    press->dimGroup = group;

    // By now the card is complete and on screen; returning here leaves out just the links below,
    // so its texts keep the placeholder values given above.
    if (!attribute) {
        Log::Warning("hud: no %s attribute; its upgrade button does nothing", look.key);
        return;
    }
    attribute->lvl_text = lvl;
    attribute->price_text = price;
    attribute->upgrade_button = button;
    attribute->arrowUpgrade = arrow->gameObject;
    attribute->upgradePopupRoot = popupRoot->gameObject;
}

// A short one-shot burst of sparks (the level-up coins, the upgrades), idle until played.
ParticleSystem* Sparks(GameObject* parent, const std::string& name, glm::vec4 color, int count) {
    GameObject* o = parent->scene->CreateObject(name, parent);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->looping = false;
    p->duration = 0.2f;
    p->emissionRate = 0;
    // With an emission rate of 0 the burst at time 0 is the sole source, so all the sparks start
    // together. They live 0.9 s, well past the 0.2 s the system runs for.
    p->AddBurst(0, count);
    p->startLifetime = 0.9f;
    p->startSpeed = 6;
    p->startSize = 0.25f;
    p->endSizeScale = 0.3f;
    p->spreadAngle = 70;
    p->gravity = {0, -9, 0};
    p->startColor = color;
    // The same colour with zero alpha, so that sparks fade out without changing hue.
    p->endColor = {color.r, color.g, color.b, 0};
    return p;
}

// The parts of the level-up window that BuildHud passes on to the LevelManager. These are plain
// pointers to widgets in the scene; the struct owns none of them.
struct LevelWindow {
    GameWindowObject* window = nullptr;
    Button* collect = nullptr;
    Button* freeCollect = nullptr;
    Button* close = nullptr;
    Text* bonus = nullptr;
    Text* potential = nullptr;
    Text* potentialFree = nullptr;
};

// Builds the level-up window, leaves it hidden and returns its working parts. Everything visible
// hangs from the dim panel, so switching that one object shows or hides the whole window.
LevelWindow BuildLevelWindow(GameObject* canvas, GameObject* controller) {
    LevelWindow w;
    Image* dim = UiBuild::Panel(canvas, "LevelUpWindow", {0, 0}, {1, 1}, Palette::kDim);
    auto* bg = dim->gameObject->AddComponent<CanvasGroup>();
    Image* card = UiBuild::Panel(dim->gameObject, "LevelUpCard", kCentre, kCentre, Palette::kCard, {0, 40}, {860, 900}, 64);
    GameObject* c = card->gameObject;

    Image* ribbon = UiBuild::Panel(c, "LevelUpRibbon", {0.5f, 0}, {0.5f, 0}, Palette::kAction, {0, -50}, {640, 150}, 75);
    Text* title = UiBuild::Label(ribbon->gameObject, "LevelUpTitle", "LEVEL UP!", 76, Palette::kWhite);
    title->bold = true;

    RectTransform* subtitle = UiBuild::Rect(c, "LevelUpSubtitleSlot", {0, 0}, {1, 0}, {0, 170}, {-80, 70});
    UiBuild::Label(subtitle->gameObject, "LevelUpSubtitle", "Your shark grew stronger! Take your bonus:", 38,
                   Palette::kInkSoft);

    Image* bonusPlate = UiBuild::Panel(c, "LevelUpBonusPlate", {0.5f, 0}, {0.5f, 0}, Palette::kCoinSoft, {0, 330}, {520, 150}, 75);
    bonusPlate->raycastTarget = false;
    RectTransform* coin = UiBuild::Rect(bonusPlate->gameObject, "LevelUpBonusCoin", {0, 0.5f}, {0, 0.5f}, {90, 0}, {110, 110});
    CoinIcon(coin->gameObject, "LevelUpBonusCoin", 110);
    RectTransform* bonusSlot = UiBuild::Rect(bonusPlate->gameObject, "LevelUpBonusSlot", {0, 0}, {1, 1}, {60, 0}, {-150, 0});
    w.bonus = UiBuild::Label(bonusSlot->gameObject, "LevelUpBonusText", "+0", 84, Palette::kInk);
    w.bonus->bold = true;
    w.bonus->wrap = false;
    w.bonus->autoShrink = true;

    // Makes one collect button with a badge and a reward text, which it hands back through
    // potentialOut. The place is fixed, so both offers lie exactly on top of each other and just
    // one should be active at a time.
    auto offerButton = [&](const std::string& name, const std::string& badge, Text** potentialOut) {
        Button* b = UiBuild::MakeButton(c, name, "", {0.5f, 0}, {0, 560}, {640, 170}, Palette::kAction, 56);
        b->gameObject->GetComponent<Image>()->cornerRadius = 85;
        if (GameObject* label = b->gameObject->FindChild(name + "Label")) label->SetActive(false);
        Image* tag = UiBuild::Panel(b->gameObject, name + "Badge", {0, 0.5f}, {0, 0.5f}, Palette::kCoin, {40, 0}, {150, 110}, 55);
        tag->raycastTarget = false;
        Text* bt = UiBuild::Label(tag->gameObject, name + "BadgeText", badge, 52, Palette::kInk);
        bt->bold = true;
        RectTransform* slot = UiBuild::Rect(b->gameObject, name + "RewardSlot", {0, 0}, {1, 1}, {90, 0}, {-220, 0});
        *potentialOut = UiBuild::Label(slot->gameObject, name + "RewardText", "+0", 70, Palette::kWhite);
        (*potentialOut)->bold = true;
        (*potentialOut)->wrap = false;
        (*potentialOut)->autoShrink = true;
        return b;
    };
    // The badge is plain text; changing it alters the label and no reward.
    w.collect = offerButton("LevelUpCollectButton", "x6", &w.potential);
    w.freeCollect = offerButton("LevelUpFreeCollectButton", "FREE", &w.potentialFree);
    w.freeCollect->gameObject->SetActive(false);

    // Its face is fully transparent, so only the caption is seen, while the whole 420 by 100 area
    // belongs to the button.
    w.close = UiBuild::MakeButton(c, "LevelUpCloseButton", "No, thanks", {0.5f, 0}, {0, 750}, {420, 100},
                                  {0, 0, 0, 0}, 44);
    if (GameObject* label = w.close->gameObject->FindChild("LevelUpCloseButtonLabel"))
        label->GetComponent<Text>()->color = Palette::kInkSoft;
    w.close->gameObject->SetActive(false);

    // The component sits on the controllers object rather than on the dim panel, so it is not
    // switched off together with the window it hides.
    w.window = controller->AddComponent<GameWindowObject>();
    w.window->mainWindow = dim->gameObject;
    w.window->bgMain = bg;
    w.window->mainContent = c;
    // Starts hidden; GameWindowObject's OpenRoutine switches it on and its CloseRoutine off again.
    dim->gameObject->SetActive(false);
    return w;
}

// Sits under a popup's text, a little lower, so white digits read over bright water and sky.
Text* Shadow(GameObject* parent, const std::string& name, float fontSize) {
    Text* t = UiBuild::Label(parent, name, "", fontSize, Palette::kShadow);
    t->bold = true;
    t->wrap = false;
    // With y down this is 3 to the right and 5 lower than the text.
    t->rectTransform()->anchoredPosition = {3, 5};
    return t;
}

// Registers how to build the three pooled popups. The strings are the keys the pool knows them by,
// so code that spawns a popup must use the same spelling.
void RegisterPopupTemplates(ObjectPool& pool) {
    // The builder outlives this function, so it captures a shared counter by value. Copies of the
    // builder then go on with one count instead of starting again and repeating names.
    auto earnCount = std::make_shared<int>(0);
    pool.RegisterTemplate("CurrencyEarnPopup", [earnCount](Scene&, GameObject* parent) -> GameObject* {
        RectTransform* r = PopupRect(parent, Numbered(earnCount, "CurrencyEarnPopup"), {360, 110});
        if (!r) return nullptr;
        r->gameObject->AddComponent<CanvasGroup>();
        // The shadow is made before the text, so the white digits are drawn over it.
        Text* shade = Shadow(r->gameObject, r->gameObject->name + "Shadow", 64);
        Text* t = UiBuild::Label(r->gameObject, r->gameObject->name + "Text", "+0", 64, Palette::kWhite);
        t->bold = true;
        t->wrap = false;
        auto* popup = r->gameObject->AddComponent<CurrencyEarnPopup>();
        popup->text = t;
        popup->shadow = shade;
        return r->gameObject;
    });
    auto pileCount = std::make_shared<int>(0);
    // Only the look is set here. Amount, target and flight time arrive with each SetupPopup call,
    // since a pooled element is used again with other values.
    pool.RegisterTemplate("CurrencyPileElement", [pileCount](Scene&, GameObject* parent) -> GameObject* {
        RectTransform* r = PopupRect(parent, Numbered(pileCount, "CurrencyPileElement"), {72, 72});
        if (!r) return nullptr;
        CoinIcon(r->gameObject, r->gameObject->name, 72);
        r->gameObject->AddComponent<CurrencyPileElement>();
        return r->gameObject;
    });
    auto textCount = std::make_shared<int>(0);
    pool.RegisterTemplate("SimpleTextPopup", [textCount](Scene&, GameObject* parent) -> GameObject* {
        RectTransform* r = PopupRect(parent, Numbered(textCount, "SimpleTextPopup"), {820, 180});
        if (!r) return nullptr;
        Text* shade = Shadow(r->gameObject, r->gameObject->name + "Shadow", 54);
        // Shadow switches wrapping off, but this popup can hold a sentence; the copy has to wrap
        // as its text does, or the two would break into different lines.
        shade->wrap = true;
        Text* t = UiBuild::Label(r->gameObject, r->gameObject->name + "Text", "", 54, Palette::kWhite);
        t->bold = true;
        auto* popup = r->gameObject->AddComponent<SimpleTextPopup>();
        popup->text = t;
        popup->shadow = shade;
        return r->gameObject;
    });
}

// Makes a builder for one kind of burst flyer. Flyer needs no particular base, just a flySpeed
// member, which is why ChestEarnPopup fits although it is not a FlyingReward. The builder keeps
// the base pointer itself, not a copy of the text, so pass a string literal.
template <typename Flyer>
ObjectPool::Builder FlyerTemplate(const char* base, void (*icon)(GameObject*, const std::string&, float), float side) {
    auto count = std::make_shared<int>(0);
    return [count, base, icon, side](Scene&, GameObject* parent) -> GameObject* {
        RectTransform* r = PopupRect(parent, Numbered(count, base), {side, side});
        if (!r) return nullptr;
        icon(r->gameObject, r->gameObject->name, side);
        // An acceleration in reference pixels: StepFlight adds 2400 to the speed per second, so
        // after half a second a flyer moves at 1200 and has covered about 300.
        r->gameObject->AddComponent<Flyer>()->flySpeed = 2400;
        return r->gameObject;
    };
}
}  // namespace

namespace HudArt {
// Opens the file's local drawing helpers to other UI code. The leading :: matters: without it the
// name would find this very function and call itself without end.
Image* Dot(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float side, glm::vec4 color) {
    return ::Dot(parent, name, anchor, pos, side, color);
}
Image* Block(GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, glm::vec4 color, float radius,
             float degrees) {
    return ::Block(parent, name, pos, size, color, radius, degrees);
}
void GemIcon(GameObject* parent, const std::string& name, float side) { ::GemIcon(parent, name, side); }
void ChestIcon(GameObject* parent, const std::string& name, float side) { ::ChestIcon(parent, name, side); }
}  // namespace HudArt

// Creation order matters throughout: parents come before children, and covering layers after what
// they cover. Without a core it returns before creating anything, so no half-built screen is left
// behind.
void BuildHud(Scene& scene, GameCore* core) {
    if (!core) {
        Log::Error("hud: no game core to build the screen for; no HUD");
        return;
    }
    Canvas* canvas = UiBuild::MakeCanvas(scene, "MainCanvas");
    GameObject* root = canvas->gameObject;
    core->mainCanvas = root;
    GameObject* controllers = scene.CreateObject("HudControllers");
    // Counters, the level bar and the upgrade cards stay clear of a phone's notch and home indicator.
    RectTransform* safeArea = UiBuild::Rect(root, "HudSafeArea", {0, 0}, {1, 1});
    safeArea->inSafeArea = true;
    GameObject* safe = safeArea->gameObject;
    // The open water behind every widget: touches that begin here steer the shark.
    RectTransform* gameView = UiBuild::Rect(root, "GameView", {0, 0}, {1, 1});
    // Between the level row and the upgrade cards, with a little water to spare: the camera keeps
    // the shark inside it.
    RectTransform* openWater = UiBuild::Rect(safe, "OpenWater", {0, 0}, {1, 1}, {0, (kOpenWaterTop - kOpenWaterBottom) * 0.5f},
                                             {0, -(kOpenWaterTop + kOpenWaterBottom)});
    // The offset of (340 - 470) / 2 = -65 moves the rect up, and its height is the safe area's
    // less 810. Together they leave exactly 340 free above and 470 below.
    if (core->playerController) {
        core->playerController->rectGameView = gameView;
        core->playerController->rectOpenWater = openWater;
    }

    // Counters.
    RectTransform* coinIcon = nullptr;
    RectTransform* gemIcon = nullptr;
    auto* coins = controllers->AddComponent<CurrencyDrawUI>();
    coins->money = CounterPlate(safe, "CoinCounter", 36, 360, true, &coinIcon);
    // After a change the number jumps to 118 % of its size and shrinks back within a second;
    // halfway it is at 109 %.
    coins->earnPulse = 1.18f;
    auto* gems = controllers->AddComponent<CurrencyDrawUI>();
    gems->wallet = Wallet::Gems;
    gems->money = CounterPlate(safe, "GemCounter", 420, 290, false, &gemIcon);
    gems->earnPulse = 1.18f;
    // An invisible mark near the top right corner, there to give the chest flyers a place to fly
    // to.
    RectTransform* chestAnchor = UiBuild::Rect(safe, "ChestCounterAnchor", {1, 0}, {1, 0}, {-120, 110}, {10, 10});

    // Level badge and bar.
    RectTransform* levelRow = UiBuild::Rect(safe, "LevelRow", {0.5f, 0}, {0.5f, 0}, {0, 196}, {900, 130}, {0.5f, 0});
    // In the 900 wide row the track is 790 wide and starts at 95, while the badge covers 0 to 130.
    // The badge is made later and so hides the track's left end.
    Image* track = UiBuild::Panel(levelRow->gameObject, "LevelBarTrack", {0, 0.5f}, {1, 0.5f}, Palette::kHudPlate, {40, 0},
                                  {-110, 58}, 29);
    track->raycastTarget = false;
    // Leaves a margin of 8 on every side, which makes the fill 42 high; its radius of 21 is half
    // of that and gives round ends.
    RectTransform* fillArea = UiBuild::Rect(track->gameObject, "LevelBarArea", {0, 0}, {1, 1}, {0, 0}, {-16, -16});
    Image* bar = UiBuild::Panel(fillArea->gameObject, "LevelBar", {0, 0}, {0, 1}, Palette::kExp, {0, 0}, {0, 0}, 21);
    // The bar starts with no width. Pivoted on its left edge, it extends to the right as it gets
    // wider.
    bar->rectTransform()->pivot = {0, 0.5f};
    bar->raycastTarget = false;
    Image* badge = Dot(levelRow->gameObject, "LevelBadge", {0, 0.5f}, {65, 0}, 130, Palette::kExpDeep);
    Dot(badge->gameObject, "LevelBadgeInner", kCentre, {0, 0}, 108, Palette::kExp);
    Text* levelText = UiBuild::Label(badge->gameObject, "LevelText", "Lvl 1", 36, Palette::kWhite, TextAlign::Center, 8);
    levelText->bold = true;
    levelText->autoShrink = true;
    levelText->wrap = false;

    Button* levelUp = UiBuild::MakeButton(safe, "LevelUpButton", "LEVEL UP!", {0.5f, 0}, {0, 360}, {460, 130},
                                          Palette::kAction, 60);
    levelUp->gameObject->GetComponent<Image>()->cornerRadius = 65;
    levelUp->gameObject->AddComponent<PulseScale>();
    levelUp->gameObject->SetActive(false);

    // Upgrades along the bottom.
    const AttributeLook looks[3] = {{"Size", Palette::kSize}, {"Speed", Palette::kSpeed}, {"Strength", Palette::kStrength}};
    // Paired with looks by index, so both lists must keep the same order or a card would control
    // another attribute.
    GameAttribute* attributes[3] = {core->sizeAttribute, core->speedAttribute, core->strengthAttribute};
    // The middles lie at -356, 0 and 356; cards 316 wide leave 40 between them.
    for (int i = 0; i < 3; i++) BuildUpgradeButton(safe, attributes[i], looks[i], -356.0f + 356.0f * static_cast<float>(i));

    LevelWindow window = BuildLevelWindow(root, controllers);

    // Popups go over everything else.
    RectTransform* layer = UiBuild::Rect(root, "PopupLayer", {0, 0}, {1, 1});
    ObjectPool& pool = scene.System<ObjectPool>();
    // The templates go in before the popup manager is given the pool, so the names are known when
    // it first asks for one.
    RegisterPopupTemplates(pool);

    auto* popups = controllers->AddComponent<PopupDrawManagerUI>();
    popups->popupPool = &pool;
    popups->canvas = canvas;
    popups->coinsRoot = coinIcon;
    popups->parentPopups = layer->gameObject;
    core->popupDrawManager = popups;

    auto* bursts = controllers->AddComponent<MoneyEarnDrawUI>();
    bursts->coinPrefab = FlyerTemplate<CoinEarnPopup>("CoinFlyer", CoinIcon, 72);
    bursts->diamondPrefab = FlyerTemplate<DiamondEarnPopup>("GemFlyer", GemIcon, 72);
    bursts->expPrefab = FlyerTemplate<ExpEarnPopup>("ExpFlyer", ExpIcon, 72);
    bursts->chestPrefab = FlyerTemplate<ChestEarnPopup>("ChestFlyer", ChestIcon, 110);
    bursts->canvas = canvas;
    bursts->parentPopups = layer->gameObject;
    bursts->coinsRoot = coinIcon;
    bursts->diamondsRootPosition = gemIcon;
    // Experience sparks aim at the level badge, not at the bar's moving end.
    bursts->expRoot = badge->rectTransform();
    bursts->pirateChestRoot = chestAnchor;
    core->moneyEarnDrawUI = bursts;

    controllers->AddComponent<GameAdsManager>();
    BuildSharkHud(root, controllers, core);

    // World effects wait at the origin until the world places them by the shark.
    GameObject* effects = scene.CreateObject("HudEffects");
    auto* upgradeEffects = effects->AddComponent<UpgradeEffectManager>();
    // The sparks are children of one object, so placing HudEffects by the shark brings them all
    // along.
    upgradeEffects->sizeEffect = Sparks(effects, "SizeUpgradeEffect", Palette::kSize, 40);
    upgradeEffects->speedEffect = Sparks(effects, "SpeedUpgradeEffect", Palette::kSpeed, 40);
    upgradeEffects->strengthEffect = Sparks(effects, "StrengthUpgradeEffect", Palette::kStrength, 40);

    // Hands the level widgets over in one place. Without a manager the widgets still exist, but
    // nothing is linked to them and the coin blast is not created.
    if (LevelManager* level = core->levelManager) {
        level->lvlText = levelText;
        level->lvlBar = bar;
        level->lvlBarHorizontal = true;
        level->lvlUpButton = levelUp;
        level->closeWindowButton = window.close;
        level->collectRewardBonusButton = window.collect;
        level->collectFreeRewardBonusButton = window.freeCollect;
        level->lvlUpWindowObject = window.window;
        level->lvlupBonus = window.bonus;
        level->potentialLvlUpReward = window.potential;
        // The reward text of the FREE button, kept apart from the one on the x6 button because
        // each button has its own text.
        level->potentialLvlUpRewardTutorial = window.potentialFree;
        level->coinBlastEffect = Sparks(effects, "LevelUpCoinBlast", Palette::kCoin, 80);
    } else {
        Log::Warning("hud: no level manager; the level bar and window stay idle");
    }
}
