/*
 * Assembles the chest and flying-bonus objects in code and wires them to their controllers.
 * BuildChests puts two placers and two window controllers on one object; the placers receive
 * callbacks that create world objects, and the chest window receives one that creates row slots.
 * The windows are built after the placers because they are linked to them, and they are published
 * through GameCore. DumpChests later finds the same components in the scene and reports their
 * state.
 */
#include "game/bonus/ChestScene.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/art/Art.h"
#include "game/bonus/ChestContent.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/FlyBonusWindow.h"
#include "game/bonus/PirateChest.h"
#include "game/bonus/PirateChestBonusWindow.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/VIPChestTimer.h"
#include "game/core/GameCore.h"
#include "game/core/Layers.h"
#include "game/ui/Hud.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/ui/Palette.h"
#include "game/world/PreyLibrary.h"
#include "game/world/behaviours/PartLook.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The chest is inactive while it is put together and switched on last, so it is not active before
// PirateChest has its size, beam and pointer. Its "Food" tag and layer, with the trigger sphere,
// mark it as something to eat.
GameObject* MakeWorldChest(Scene& scene, const ChestContent& c, glm::vec3 at) {
    GameObject* chest = scene.CreateObject("PirateChest");
    chest->SetActive(false);
    chest->tag = "Food";
    chest->SetLayer(Layers::Food);
    chest->transform.SetPosition(at);
    auto* sphere = chest->AddComponent<SphereCollider>();
    sphere->SetTrigger(true);
    // The trigger and the model take the same size, so the reach matches the look. Changing one
    // alone would make the mouth catch the chest too early or too late.
    sphere->SetRadius(c.size);
    Art::BuildModel(scene, chest, "chest", c.size, 0);
    auto* pc = chest->AddComponent<PirateChest>();
    // This size is the beam's top value, not the chest's own size, which went to the collider and
    // the model above.
    pc->size = c.beamTop;
    pc->lineRender = PartLook::Box(scene, chest, "ChestBeam", {0.12f, 1, 0.12f}, 0xFFE36B);
    GameObject* arrow = PartLook::Box(scene, chest, "ChestArrow", {0.5f, 0.5f, 0.5f}, 0xFF5A3C);
    // The arrow's height follows the chest: a size of 1.2 puts it 3 units above the chest's
    // origin. The 45 degree turn stands the box on its edge. It starts hidden and is handed over
    // as the pointer.
    arrow->transform.SetLocalPosition({0, c.size * 2.5f, 0});
    arrow->transform.SetLocalEulerAngles({0, 0, 45});
    arrow->SetActive(false);
    pc->pointer = arrow;
    chest->SetActive(true);
    return chest;
}

// One slot of the row: the chest, its countdown under it, a ready mark over it.
VIPChestTimer* MakeSlot(GameObject* root, const ChestContent& c, int serial) {
    // Every widget of the slot takes this name as a prefix, so the serial must differ between
    // slots that exist at the same time.
    const std::string name = "ChestSlot" + std::to_string(serial);
    Button* b = UiBuild::MakeButton(root, name, "", kCentre, {0, 0}, {130, 130}, Palette::kHudPlate, 30);
    // Hidden before the timer component is added and its fields are set. The slot is also returned
    // hidden; nothing here switches it on.
    b->gameObject->SetActive(false);
    if (auto* img = b->gameObject->GetComponent<Image>()) img->cornerRadius = 30;
    // The button was made with an empty caption, and the chest icon takes the caption's place.
    if (GameObject* label = b->gameObject->FindChild(name + "Label")) label->SetActive(false);
    HudArt::ChestIcon(b->gameObject, name, 96);
    auto* slot = b->gameObject->AddComponent<VIPChestTimer>();
    slot->lockSeconds = c.lockSeconds;
    slot->rewardMin = c.rewardMin;
    slot->rewardMaxExclusive = c.rewardMaxExclusive;
    slot->buttonChest = b;
    // The countdown and the ready plate have the same position and size, so they cover each other
    // when both are active. VIPChestTimer gets each one separately, as timerShow and
    // ReadyToOpenIcon. Neither is a raycast target, so they do not take taps.
    Image* plate = UiBuild::Panel(b->gameObject, name + "TimerPlate", {0.5f, 0}, {0.5f, 0}, Palette::kInk, {0, 150}, {140, 50}, 25);
    plate->raycastTarget = false;
    slot->timerShow = plate->gameObject;
    // The text is the default lock of 240 seconds written out as a literal; it does not follow
    // lockSeconds from the content.
    slot->timerText = UiBuild::Label(plate->gameObject, name + "Timer", "04:00", 32, Palette::kWhite);
    Image* ready = UiBuild::Panel(b->gameObject, name + "Ready", {0.5f, 0}, {0.5f, 0}, Palette::kAction, {0, 150}, {140, 50}, 25);
    ready->raycastTarget = false;
    UiBuild::Label(ready->gameObject, name + "ReadyText", "OPEN", 32, Palette::kWhite)->bold = true;
    slot->ReadyToOpenIcon = ready->gameObject;
    return slot;
}

// The dim panel covers the whole screen and is the parent of the card, so hiding dim hides the
// complete window. Controllers therefore keep dim as their window, while further widgets are
// attached to card.
struct Card {
    GameObject* dim = nullptr;
    GameObject* card = nullptr;
};

// The name prefixes each widget made here. The ribbon is a child of the card with a negative
// offset, so it overlaps the card's edge and moves along with it.
Card WindowCard(GameObject* canvas, const std::string& name, const std::string& title, glm::vec4 ribbonColour) {
    Card w;
    w.dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, Palette::kDim)->gameObject;
    w.card = UiBuild::Panel(w.dim, name + "Card", kCentre, kCentre, Palette::kCard, {0, 40}, {820, 880}, 64)->gameObject;
    Image* ribbon = UiBuild::Panel(w.card, name + "Ribbon", {0.5f, 0}, {0.5f, 0}, ribbonColour, {0, -50}, {620, 140}, 70);
    UiBuild::Label(ribbon->gameObject, name + "Title", title, 70, Palette::kWhite)->bold = true;
    return w;
}

// The slot stretches across the card less 100 units, which leaves 720 on the 820 wide card.
// Without wrapping and with shrinking allowed, a long amount stays on one line and gets smaller
// instead of spilling over. The "+0" is a placeholder for the owning window to overwrite.
Text* BigAmount(GameObject* card, const std::string& name, float y) {
    RectTransform* slot = UiBuild::Rect(card, name + "Slot", {0, 0}, {1, 0}, {0, y}, {-100, 120});
    Text* t = UiBuild::Label(slot->gameObject, name, "+0", 90, Palette::kInk);
    t->bold = true;
    t->wrap = false;
    t->autoShrink = true;
    return t;
}

// The corner radius of 75 is half the height of 150, which gives fully round ends; change the two
// together.
Button* WideButton(GameObject* parent, const std::string& name, const std::string& label, float y, glm::vec4 colour) {
    Button* b = UiBuild::MakeButton(parent, name, label, {0.5f, 0}, {0, y}, {600, 150}, colour, 56);
    if (auto* img = b->gameObject->GetComponent<Image>()) img->cornerRadius = 75;
    return b;
}

// The component goes on the controllers object and not on the window it shows, so hiding the
// window does not deactivate its controller.
void BuildChestWindow(const ChestContent& c, GameCore* core, GameObject* canvas, GameObject* controllers,
                      PirateChestSpawnManager* placer) {
    auto* w = controllers->AddComponent<PirateChestBonusWindow>();
    core->pirateChestBonusWindow = w;
    w->maxChests = c.maxChests;
    w->pirateChestSpawnManager = placer;
    // The row grows left from where the eaten chest's icon lands.
    RectTransform* landing = core->moneyEarnDrawUI ? core->moneyEarnDrawUI->pirateChestRoot : nullptr;
    // The HUD's landing spot is used when there is one, which is why the HUD has to be built
    // earlier. Otherwise a small rect near the corner stands in, so the row still has a parent.
    GameObject* anchor = landing ? landing->gameObject
                                 : UiBuild::Rect(canvas, "ChestRowAnchor", {1, 0}, {1, 0}, {-120, 110}, {10, 10})->gameObject;
    w->pirateChestsRoot = anchor;
    auto serial = std::make_shared<int>(0);  // widget names stay unique while a paid slot is on its way out
    // The content is captured by value because the callback runs long after BuildChests has
    // returned and its reference may have ended. The counter sits behind a shared pointer so that
    // copies of the callback keep counting together instead of repeating serials.
    w->pirateChestAdded = [c, serial](GameObject* root) { return MakeSlot(root, c, (*serial)++); };

    Card card = WindowCard(canvas, "ChestWindow", "PIRATE CHEST", Palette::kChest);
    w->window = card.dim;
    RectTransform* picture = UiBuild::Rect(card.card, "ChestWindowPicture", {0.5f, 0}, {0.5f, 0}, {0, 230}, {200, 200});
    HudArt::ChestIcon(picture->gameObject, "ChestWindowPicture", 200);
    w->rewardSumText = BigAmount(card.card, "ChestRewardText", 400);
    Image* timerBg = UiBuild::Panel(card.card, "ChestTimerBG", {0.5f, 0}, {0.5f, 0}, Palette::kInk, {0, 500}, {300, 70}, 35);
    timerBg->raycastTarget = false;
    // The background and the countdown are one object here, so switching either field switches
    // both.
    w->timerBG = timerBg->gameObject;
    w->timerShow = timerBg->gameObject;
    w->timerText = UiBuild::Label(timerBg->gameObject, "ChestTimerText", "04:00", 44, Palette::kWhite);
    // The two claim groups fill the card and hold their buttons at the same height, 640. Showing
    // one group at a time swaps the button in place; with both active the buttons would overlap.
    RectTransform* ads = UiBuild::Rect(card.card, "ChestClaimAds", {0, 0}, {1, 1});
    w->claimRewardAds = ads->gameObject;
    w->collect3xButton = WideButton(ads->gameObject, "ChestOpenNowButton", "OPEN NOW", 640, Palette::kAction);
    RectTransform* free = UiBuild::Rect(card.card, "ChestClaimFree", {0, 0}, {1, 1});
    w->claimFreeReward = free->gameObject;
    w->collectFreeReward = WideButton(free->gameObject, "ChestCollectButton", "COLLECT", 640, Palette::kAction);
    // The background colour has zero alpha, so only the caption is seen, and it is recoloured to
    // read against the card.
    w->closeButton = UiBuild::MakeButton(card.card, "ChestCloseButton", "Close", {0.5f, 0}, {0, 770}, {360, 80}, {0, 0, 0, 0}, 44);
    if (GameObject* label = w->closeButton->gameObject->FindChild("ChestCloseButtonLabel"))
        label->GetComponent<Text>()->color = Palette::kInkSoft;
}

// The content parameter is unnamed because nothing here needs it: the price factor and distances
// are set on the placer. Storing the window in the placer is what lets a caught flyer open it.
void BuildFlyWindow(const ChestContent&, GameCore* core, GameObject* canvas, GameObject* controllers, FlyBonusSpawnManager* placer) {
    auto* w = controllers->AddComponent<FlyBonusWindow>();
    core->flyBonusWindow = w;
    placer->window = w;
    Card card = WindowCard(canvas, "FlyBonusWindow", "SKY BONUS", Palette::kSpeed);
    w->window = card.dim;
    UiBuild::Label(UiBuild::Rect(card.card, "FlyBonusSubtitleSlot", {0, 0}, {1, 0}, {0, 170}, {-80, 70})->gameObject,
                   "FlyBonusSubtitle", "You snapped a flyer out of the sky!", 38, Palette::kInkSoft);
    w->rewardSumText = BigAmount(card.card, "FlyBonusRewardText", 330);
    w->collect3xButton = WideButton(card.card, "FlyBonusCollectButton", "", 560, Palette::kAction);
    // The caption is hidden because the badge and the potential amount, both children of the
    // button, fill its face.
    if (GameObject* label = w->collect3xButton->gameObject->FindChild("FlyBonusCollectButtonLabel")) label->SetActive(false);
    Image* badge = UiBuild::Panel(w->collect3xButton->gameObject, "FlyBonusBadge", {0, 0.5f}, {0, 0.5f}, Palette::kCoin, {40, 0},
                                  {150, 110}, 55);
    badge->raycastTarget = false;
    // The badge is built from the same constant that OfferAmount multiplies by, so the promise on
    // the button and the payout cannot drift apart.
    UiBuild::Label(badge->gameObject, "FlyBonusBadgeText", "x" + std::to_string(FlyBonusWindow::kOfferMultiplier), 52,
                   Palette::kInk)->bold = true;
    // The slot is 220 narrower than the 600 wide button, so 380, and shifted 90 to the right. That
    // leaves the left end to the badge.
    RectTransform* slot = UiBuild::Rect(w->collect3xButton->gameObject, "FlyBonusPotentialSlot", {0, 0}, {1, 1}, {90, 0}, {-220, 0});
    w->potentialSumReward = UiBuild::Label(slot->gameObject, "FlyBonusPotentialText", "0", 70, Palette::kWhite);
    w->potentialSumReward->bold = true;
    w->potentialSumReward->autoShrink = true;
    w->closeButton = UiBuild::MakeButton(card.card, "FlyBonusCloseButton", "No, thanks", {0.5f, 0}, {0, 750}, {420, 100},
                                         {0, 0, 0, 0}, 44);
    if (GameObject* label = w->closeButton->gameObject->FindChild("FlyBonusCloseButtonLabel"))
        label->GetComponent<Text>()->color = Palette::kInkSoft;
}
}  // namespace

// Needs a core with its main canvas already set; without them it logs an error and builds nothing.
// Call it once per scene, since each call adds another set of controllers.
void BuildChests(Scene& scene, const ChestContent& c, GameCore* core) {
    if (!core || !core->mainCanvas) {
        Log::Error("chests: no game core or screen to build the chests on; no chests or flying bonuses");
        return;
    }
    GameObject* controllers = scene.CreateObject("ChestControllers");
    auto* chests = controllers->AddComponent<PirateChestSpawnManager>();
    chests->spawnHeight = c.spawnHeight;
    chests->minSeconds = c.minSeconds;
    chests->maxSeconds = c.maxSeconds;
    chests->tutorialSeconds = c.tutorialSeconds;
    // The scene is captured by reference and must outlive the placer; the content is copied, so
    // the caller's may go away.
    chests->pirateChest = [&scene, c](glm::vec3 at) { return MakeWorldChest(scene, c, at); };

    auto* flyers = controllers->AddComponent<FlyBonusSpawnManager>();
    flyers->flyObjects = c.flyObjects;
    flyers->minDistance = c.flyMinDistance;
    flyers->rewardPriceFactor = c.flyRewardPriceFactor;
    // Spawning goes through the prey library, so a row's flyObject has to be one of its template
    // names. A null result is accepted by FlyBonusSpawnManager::Place.
    flyers->spawnFlyObject = [&scene](const std::string& name, glm::vec3 at) {
        return scene.System<PreyLibrary>().Spawn(name, nullptr, at);
    };

    BuildChestWindow(c, core, core->mainCanvas, controllers, chests);
    BuildFlyWindow(c, core, core->mainCanvas, controllers, flyers);
}

// Each part is written only when its component exists, so an absent key means the feature was not
// built, while an empty "chests" array means the row has no chests.
void DumpChests(Scene& scene, nlohmann::json& d) {
    if (auto* w = scene.FindComponent<PirateChestBonusWindow>()) {
        nlohmann::json slots = nlohmann::json::array();
        // The row holds handles, and a slot that has been destroyed gives null and is left out. A
        // timer that has run slightly below zero, such as -0.02, is reported as 0.
        for (const auto& h : w->boxList)
            if (const VIPChestTimer* s = h.Get())
                slots.push_back({{"id", s->currentChestID}, {"ready", !s->bReloading},
                                 {"secondsLeft", s->bReloading ? std::max(0.0f, s->timer) : 0.0f}, {"reward", s->rewardAmount}});
        d["chests"] = slots;
        if (auto* placer = scene.FindComponent<PirateChestSpawnManager>()) d["chestsPlaced"] = placer->placed;
    }
    if (auto* f = scene.FindComponent<FlyBonusSpawnManager>())
        d["flyingBonus"] = {{"nextAt", f->lastPos.z}, {"distance", f->lastDistance}, {"placed", f->placed}};
}
