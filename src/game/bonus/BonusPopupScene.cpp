/*
 * Builds the bonus part of the game scene in code: the tornado on the shark, the running-sharknado
 * timer, the food meter, and the two popups with their windows. Small local helpers make the
 * widgets, and BuildBonusPopups wires the resulting pointers into the controller components, the
 * GameCore and the boss fight manager. The debug command and the state dump find those same
 * controllers again through the scene and read or set their public fields.
 */
#include "game/bonus/BonusPopupScene.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/bonus/BonusKit.h"
#include "game/bonus/PopupBonusManager.h"
#include "game/bonus/SharknadoUI.h"
#include "game/bonus/SharknadoVortex.h"
#include "game/bonus/SnakenadoUI.h"
#include "game/bonus/VIPBonusController.h"
#include "game/combat/BossFightManager.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/Hud.h"
#include "game/ui/Palette.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kStorm{0.38f, 0.46f, 0.62f, 1};  // the sharknado's own colour
constexpr float kShowBonusTime = 40;                 // seconds between one popup going and the next

// A tornado drawn from bars: wide at the top, narrow at the foot.
void TornadoIcon(GameObject* parent, const std::string& name, float side) {
    const float widths[4] = {0.78f, 0.6f, 0.42f, 0.24f};
    const float shifts[4] = {-0.04f, 0.04f, -0.02f, 0.05f};
    // Offsets and sizes are shares of side, with y growing downward. For side 100 the first bar is
    // 78 wide at y -27 and the last 24 wide at y 27; each is 12 high, which leaves gaps of 6.
    for (int i = 0; i < 4; i++)
        HudArt::Block(parent, name + "Bar" + std::to_string(i), {side * shifts[i], side * (-0.27f + 0.18f * static_cast<float>(i))},
                      {side * widths[i], side * 0.12f}, Palette::kWhite, side * 0.06f);
}

Text* Bold(GameObject* parent, const std::string& name, const std::string& text, float size, glm::vec4 color) {
    Text* t = UiBuild::Label(parent, name, text, size, color);
    t->bold = true;
    t->wrap = false;
    t->autoShrink = true;
    return t;
}

// The parts of one round button. The pointers do not own anything; callers pass the slot's object
// to a controller as activateButton, so the ring and the face are shown and hidden together.
struct RoundButton {
    RectTransform* slot = nullptr;
    Image* ring = nullptr;
    Button* button = nullptr;
};

// A round HUD button in a slot, with a ring around it whose fill tells time or progress.
RoundButton MakeRound(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float side, glm::vec4 face) {
    RoundButton r;
    r.slot = UiBuild::Rect(parent, name + "Slot", anchor, anchor, pos, {side, side});
    // Later children are drawn over earlier ones, so the order is plate, ring, face. The face is
    // 26 smaller than the slot, which leaves a 13-wide band of ring in view: side 180 gives a face
    // of 154 with corner radius 77, a full circle.
    HudArt::Dot(r.slot->gameObject, name + "RingBack", kCentre, {0, 0}, side, Palette::kHudPlate);
    r.ring = HudArt::Dot(r.slot->gameObject, name + "Ring", kCentre, {0, 0}, side, Palette::kCoin);
    r.button = UiBuild::MakeButton(r.slot->gameObject, name, "", kCentre, {0, 0}, {side - 26, side - 26}, face, 40);
    if (auto* img = r.button->gameObject->GetComponent<Image>()) img->cornerRadius = (side - 26) * 0.5f;
    // The button's own label is empty and switched off; callers put an icon or bold text on the
    // face instead.
    if (GameObject* label = r.button->gameObject->FindChild(name + "Label")) label->SetActive(false);
    return r;
}

Button* WideButton(GameObject* parent, const std::string& name, const std::string& label, float y, glm::vec4 colour) {
    Button* b = UiBuild::MakeButton(parent, name, label, {0.5f, 0}, {0, y}, {600, 150}, colour, 56);
    // Half of the 150 height, so the ends are fully round.
    if (auto* img = b->gameObject->GetComponent<Image>()) img->cornerRadius = 75;
    if (GameObject* l = b->gameObject->FindChild(name + "Label"))
        if (auto* t = l->GetComponent<Text>()) t->bold = true;
    return b;
}

Button* QuietButton(GameObject* parent, const std::string& name, const std::string& label, float y) {
    Button* b = UiBuild::MakeButton(parent, name, label, {0.5f, 0}, {0, y}, {420, 100}, {0, 0, 0, 0}, 44);
    if (GameObject* l = b->gameObject->FindChild(name + "Label")) l->GetComponent<Text>()->color = Palette::kInkSoft;
    return b;
}

// A modal card with a ribbon title, opened and closed by its window object.
GameWindowObject* Window(GameObject* canvas, GameObject* controllers, const std::string& name, const std::string& title,
                         glm::vec4 ribbon, GameObject** card) {
    Image* dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, Palette::kDim);
    auto* bg = dim->gameObject->AddComponent<CanvasGroup>();
    Image* c = UiBuild::Panel(dim->gameObject, name + "Card", kCentre, kCentre, Palette::kCard, {0, 40}, {820, 860}, 64);
    Image* band = UiBuild::Panel(c->gameObject, name + "Ribbon", {0.5f, 0}, {0.5f, 0}, ribbon, {0, -50}, {620, 140}, 70);
    Bold(band->gameObject, name + "Title", title, 70, Palette::kWhite);
    // The window component sits on the controllers object, not on the panel it shows, so it is not
    // switched off along with the panel below. Both windows' components end up on that one object,
    // so reach each through the returned pointer and not by looking up the type.
    auto* w = controllers->AddComponent<GameWindowObject>();
    w->mainWindow = dim->gameObject;
    w->bgMain = bg;
    w->mainContent = c->gameObject;
    dim->gameObject->SetActive(false);
    *card = c->gameObject;
    return w;
}

Text* Line(GameObject* card, const std::string& name, const std::string& text, float y, float size, glm::vec4 colour) {
    // The slot stretches across the card less 100, so 720 on the 820-wide card, and is 1.6 times
    // the font size high: size 40 gives 64.
    RectTransform* slot = UiBuild::Rect(card, name + "Slot", {0, 0}, {1, 0}, {0, y}, {-100, size * 1.6f});
    Text* t = UiBuild::Label(slot->gameObject, name, text, size, colour);
    t->wrap = false;
    t->autoShrink = true;
    return t;
}

// The tornado on the shark's steering pointer: a turning centre, the point the shark circles on,
// a funnel of translucent cones with swirling spray, and a whirl on the water.
void BuildTornado(Scene& scene, PlayerController* player) {
    // A child of the steering pointer, so the tornado moves with it. BonusKit::Start looks for the
    // SharknadoVortex on this very object, through player->sharkNadoParent, so the component must
    // stay here.
    GameObject* centre = scene.CreateObject("SharknadoParent", player->pointer);
    auto* vortex = centre->AddComponent<SharknadoVortex>();
    vortex->player = player;
    GameObject* orbit = scene.CreateObject("SharknadoPointer", centre);
    orbit->transform.SetLocalPosition({-2, 0, 0});

    // One material for the cones, the whirl and the foam, kept across scene rebuilds. Tint and
    // opacity are set on each renderer, since a change to the material would show on all of them.
    static const std::shared_ptr<Material> mist = [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit, "SharknadoMist");
        m->transparent = true;
        return m;
    }();
    GameObject* funnel = scene.CreateObject("SharknadoFunnel", centre);
    const float radii[3] = {1.6f, 1.2f, 0.85f};
    const float heights[3] = {6, 4.8f, 3.6f};
    for (int i = 0; i < 3; i++) {
        GameObject* cone = scene.CreateObject("SharknadoCone" + std::to_string(i), funnel);
        // Upside down: wide in the sky, narrow where it touches the sea.
        cone->transform.SetLocalEulerAngles({180, 40.0f * static_cast<float>(i), 0});
        cone->transform.SetLocalPosition({0, heights[i] * 0.25f, 0});  // the narrow foot reaches under the sea
        const float r = radii[i], h = heights[i];
        auto* mr = cone->AddComponent<MeshRenderer>(SharedMesh::Later([r, h] { return Mesh::Cone(r, h, 14, {0.5f, 0.56f, 0.68f, 1}); }), mist);
        // The cones sit inside one another and get fainter inward: radius 1.6 has opacity 0.62,
        // 1.2 has 0.52 and 0.85 has 0.42.
        mr->color = {1, 1, 1, 0.62f - 0.1f * static_cast<float>(i)};
    }
    auto* spray = funnel->AddComponent<ParticleSystem>();
    spray->playOnAwake = true;
    spray->looping = true;
    // 70 a second living 1.1 seconds makes about 77 alive at once, well under the cap of 160
    // below.
    spray->emissionRate = 70;
    spray->startLifetime = 1.1f;
    spray->startSpeed = 3.2f;
    spray->startSize = 0.28f;
    spray->endSizeScale = 1.8f;
    spray->startColor = {0.95f, 0.98f, 1, 0.8f};
    spray->endColor = {0.75f, 0.82f, 0.9f, 0};
    spray->gravity = {0, 1.5f, 0};
    spray->spreadAngle = 35;
    spray->shapeRadius = 0.6f;
    spray->maxParticles = 160;
    funnel->SetActive(false);
    player->sharknadoParticle = spray;

    GameObject* whirl = scene.CreateObject("SharknadoWhirl", centre);
    whirl->transform.SetLocalPosition({0, -1, 0});
    auto* disc = whirl->AddComponent<MeshRenderer>(SharedMesh::Later([] { return Mesh::Cylinder(1, 0.05f, 20, {0.9f, 0.95f, 1, 1}); }), mist);
    disc->color = {1, 1, 1, 0.35f};
    for (int i = 0; i < 3; i++) {
        GameObject* foam = scene.CreateObject("SharknadoFoam" + std::to_string(i), whirl);
        // Foam bars stand at 0, 120 and 240 degrees, 0.75 out on a disc of radius 1. Turning each
        // by minus its angle lays its long 0.6 side along the rim instead of pointing outward.
        const float a = glm::radians(120.0f * static_cast<float>(i));
        foam->transform.SetLocalPosition({std::cos(a) * 0.75f, 0.05f, std::sin(a) * 0.75f});
        foam->transform.SetLocalEulerAngles({0, -glm::degrees(a), 0});
        foam->AddComponent<MeshRenderer>(SharedMesh::Later([] { return Mesh::Box({0.12f, 0.04f, 0.6f}, {1, 1, 1, 1}); }), mist)->color = {1, 1, 1, 0.7f};
    }
    whirl->SetActive(false);

    player->sharkNadoParent = centre;
    player->sharknadoPointer = orbit;
    player->magnetEffect = whirl;
}
}  // namespace

// Needs a GameCore whose mainCanvas is set; playerController and bossFightManager should be set
// before the call too, because they are read here just once and skipped when null.
void BuildBonusPopups(Scene& scene, GameCore* core) {
    if (!core || !core->mainCanvas) {
        Log::Error("bonus popups: no game core or screen to build them on; no bonus popups or sharknado");
        return;
    }
    PlayerController* player = core->playerController;
    if (player && player->pointer) BuildTornado(scene, player);
    GameObject* canvas = core->mainCanvas;
    GameObject* safe = canvas->FindChild("HudSafeArea");
    if (!safe) safe = canvas;
    GameObject* controllers = scene.CreateObject("BonusPopupControllers");

    // The countdown of a running sharknado, under the level bar.
    Image* plate = UiBuild::Panel(safe, "SharknadoTimer", {0.5f, 0}, {0.5f, 0}, Palette::kHudPlate, {0, 640}, {300, 120}, 60);
    plate->raycastTarget = false;
    HudArt::Dot(plate->gameObject, "SharknadoTimerBadge", {0, 0.5f}, {60, 0}, 96, kStorm);
    TornadoIcon(plate->gameObject->FindChild("SharknadoTimerBadge"), "SharknadoTimerIcon", 80);
    // Leaves 190 of the plate's 300 for the digits, shifted 50 to the right to clear the badge.
    RectTransform* digits = UiBuild::Rect(plate->gameObject, "SharknadoTimerDigits", {0, 0}, {1, 1}, {50, 0}, {-110, 0});
    Text* timerText = Bold(digits->gameObject, "SharknadoTimerText", "20", 80, Palette::kWhite);

    // The meter: left, below the double-money button.
    auto* meter = controllers->AddComponent<SharknadoUI>();
    RoundButton m = MakeRound(safe, "SharknadoMeterButton", {0, 0}, {130, 790}, 180, kStorm);
    TornadoIcon(m.button->gameObject, "SharknadoMeterIcon", 120);
    m.ring->color = Palette::kGem;
    meter->buttonTransform = m.slot;
    meter->activateButton = m.slot->gameObject;
    meter->sharknadoActiveButton = m.button;
    meter->sharknadoIconFill = m.ring;
    // Meter and offer share this timer text and its plate; that works because BonusKit::CanStart
    // refuses a second sharknado while one runs.
    meter->sharknadoTimer_text = timerText;
    meter->sharknadoTimerWindow = plate->gameObject;
    if (core->bossFightManager) core->bossFightManager->sharknado = meter;

    // The popup spot on the right, below the boss widget: one offer at a time.
    auto* offer = controllers->AddComponent<SnakenadoUI>();
    // The core's sharknadoUI is this popup offer, a SnakenadoUI; the food meter goes to the boss
    // fight manager instead.
    core->sharknadoUI = offer;
    RoundButton o = MakeRound(safe, "SharknadoOfferButton", {1, 0}, {-130, 850}, 190, kStorm);
    TornadoIcon(o.button->gameObject, "SharknadoOfferIcon", 120);
    offer->buttonTransform = o.slot;
    offer->activateButton = o.slot->gameObject;
    offer->sharknadoIcon = o.ring;
    offer->sharknadoActiveButton = o.button;
    offer->sharknadoTimer_text = timerText;
    offer->sharknadoTimerWindow = plate->gameObject;
    GameObject* card = nullptr;
    offer->mainWindowObject = Window(canvas, controllers, "SharknadoWindow", "SHARKNADO!", kStorm, &card);
    RectTransform* picture = UiBuild::Rect(card, "SharknadoWindowPicture", {0.5f, 0}, {0.5f, 0}, {0, 260}, {220, 220});
    HudArt::Dot(picture->gameObject, "SharknadoWindowBadge", kCentre, {0, 0}, 220, kStorm);
    TornadoIcon(picture->gameObject, "SharknadoWindowIcon", 170);
    Line(card, "SharknadoWindowText", "Spin through the sea for 20 seconds", 440, 40, Palette::kInkSoft);
    Line(card, "SharknadoWindowText2", "and swallow everything you can!", 500, 40, Palette::kInkSoft);
    // This button and the free one below lie on the same spot, so no more than one of them may be
    // visible at a time.
    offer->offerButton = WideButton(card, "SharknadoTakeButton", "SPIN IT!", 640, Palette::kAction);
    offer->collectFreeSnakenado = WideButton(card, "SharknadoFreeButton", "FREE SPIN!", 640, Palette::kAction);
    offer->closeWindowButton = QuietButton(card, "SharknadoCloseButton", "No, thanks", 770);

    auto* vip = controllers->AddComponent<VIPBonusController>();
    core->vipBonusController = vip;
    // Same corner, offset and size as the offer button above: the two popups must not be up
    // together, which is left to the rotation made at the end.
    RoundButton v = MakeRound(safe, "VIPBonusButton", {1, 0}, {-130, 850}, 190, Palette::kCoin);
    Bold(v.button->gameObject, "VIPBonusButtonText", "VIP", 60, Palette::kInk);
    vip->buttonTransform = v.slot;
    vip->activateButton = v.slot->gameObject;
    vip->outlineFill = v.ring;
    v.ring->color = Palette::kAction;
    vip->bonusActivationButton = v.button;
    // The card variable is reused and from here on means the VIP window's card.
    vip->mainWindowObject = Window(canvas, controllers, "VIPWindow", "VIP BONUS", Palette::kCoinRim, &card);
    RectTransform* crown = UiBuild::Rect(card, "VIPWindowPicture", {0.5f, 0}, {0.5f, 0}, {0, 260}, {220, 220});
    HudArt::Dot(crown->gameObject, "VIPWindowCoinRim", kCentre, {0, 0}, 220, Palette::kCoinRim);
    HudArt::Dot(crown->gameObject, "VIPWindowCoin", kCentre, {0, 0}, 176, Palette::kCoin);
    Bold(crown->gameObject, "VIPWindowCoinText", "VIP", 70, Palette::kInk);
    Line(card, "VIPWindowText", "A chest of coins for our best swimmers:", 430, 38, Palette::kInkSoft);
    vip->moneyBonusAmountText = Line(card, "VIPAmountText", "0", 520, 84, Palette::kInk);
    vip->moneyBonusAmountText->bold = true;
    vip->watchAdsButton = WideButton(card, "VIPTakeButton", "TAKE THE COINS", 650, Palette::kAction);
    vip->closeWindowButton = QuietButton(card, "VIPCloseButton", "No, thanks", 780);

    auto* rotation = controllers->AddComponent<PopupBonusManager>();
    rotation->sharknado = offer;
    rotation->vipBonus = vip;
    rotation->showBonusTime = kShowBonusTime;
}

namespace {
template <typename T>
T* Find(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    return scene ? scene->FindComponent<T>() : nullptr;
}
}  // namespace

std::string BonusDebugCommand(Engine& engine, const std::vector<std::string>& words) {
    // The return value is the error text; an empty string means success. The first word is not
    // looked at, and the word count must be exactly three.
    const bool popup = words.size() == 3 && words[1] == "popup" && (words[2] == "vip" || words[2] == "sharknado");
    const bool meterFull = words.size() == 3 && words[1] == "meter" && words[2] == "full";
    if (!popup && !meterFull) return "debug bonus needs popup vip|sharknado, or meter full";
    if (meterFull) {
        auto* meter = Find<SharknadoUI>(engine);
        if (!meter) return "debug bonus: the game scene has no sharknado meter";
        // Raises the count to the requirement but does not lower it: 3 of 10 becomes 10, 12 of 10
        // stays 12.
        meter->foodEated = std::max(meter->foodEated, meter->foodRequire);
        return "";
    }
    auto* rotation = Find<PopupBonusManager>(engine);
    if (!rotation) return "debug bonus: the game scene has no bonus popups";
    if (rotation->bShow) return "debug bonus: a popup is already up";
    // The cast gives both branches one type: two pointers to different derived classes have no
    // common type of their own.
    PopupBonusCore* pick = words[2] == "vip" ? static_cast<PopupBonusCore*>(rotation->vipBonus) : rotation->sharknado;
    if (!pick) return "debug bonus: that popup is missing from the scene";
    // Marks the popup as shown by the rotation before it is activated; bShow is also what makes a
    // second command answer that a popup is already up.
    rotation->timer = 0;
    rotation->bShow = true;
    pick->Activate();
    return "";
}

void DumpBonus(Scene& scene, nlohmann::json& out) {
    nlohmann::json b = nlohmann::json::object();
    auto* rotation = scene.FindComponent<PopupBonusManager>();
    auto* vip = scene.FindComponent<VIPBonusController>();
    auto* offer = scene.FindComponent<SnakenadoUI>();
    auto* meter = scene.FindComponent<SharknadoUI>();
    // A scene with neither part leaves the output untouched, so the dump has no bonus entry.
    if (!rotation && !meter) return;
    if (rotation) {
        // The VIP popup is checked first. The offer also counts as up while just its window is
        // open (bWork).
        std::string up = "none";
        if (vip && vip->bShow) up = "vip";
        else if (offer && (offer->bShow || offer->bWork)) up = "sharknado";
        b["up"] = up;
        // The kind is drawn when the popup comes; below the VIP level it can only be the sharknado.
        const int level = GameCore::instance && GameCore::instance->levelManager ? GameCore::instance->levelManager->currentLVL : 0;
        b["next"] = level < PopupBonusManager::kVipFromLevel ? "sharknado" : "either";
        b["popupShown"] = rotation->bShow;
        b["timer"] = rotation->timer;
        b["showBonusTime"] = rotation->showBonusTime;
    }
    // Seconds left come from the 10-second offer time: a timerToPress of 3.5 gives 6.5, one of
    // 10.2 gives 0, and so does a popup that is not up. The VIP popup tells that by bActivated,
    // the offer below by bShow.
    if (vip)
        b["vip"] = {{"up", vip->bActivated}, {"windowOpen", vip->bWork}, {"amount", vip->moneyBonusAmount},
                    {"secondsLeft", vip->bActivated ? std::max(0.0f, BonusKit::kOfferSeconds - vip->timerToPress) : 0.0f}, {"paid", vip->paid}};
    if (offer)
        b["offer"] = {{"up", offer->bShow}, {"windowOpen", offer->bWork},
                      {"secondsLeft", offer->bShow ? std::max(0.0f, BonusKit::kOfferSeconds - offer->timerToPress) : 0.0f}};
    if (meter)
        b["meter"] = {{"food", meter->foodEated}, {"require", meter->foodRequire}, {"full", meter->Full()}, {"working", meter->bShouldWork}};
    nlohmann::json run = {{"running", false}, {"secondsLeft", 0.0}, {"source", ""}};
    // Replaces the whole object, so the vortex counts must be added after this and not before. If
    // both were active, the offer would be the one reported.
    if (offer && offer->bSharknadoActive) run = {{"running", true}, {"secondsLeft", offer->sharknadoTimer}, {"source", "offer"}};
    else if (meter && meter->bSharknadoActive) run = {{"running", true}, {"secondsLeft", meter->sharknadoTimer}, {"source", "meter"}};
    if (auto* vortex = scene.FindComponent<SharknadoVortex>()) {
        run["eatenInSpin"] = vortex->spinEaten;
        run["spins"] = vortex->spins;
    }
    b["sharknado"] = run;
    out["bonus"] = b;
}
