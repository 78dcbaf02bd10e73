/*
 * Assembles the boss fights from objects made in code and wires them to each other and to the game
 * core. BuildBossFights makes the fight screen first, then the spawner, the manager with its HUD
 * widget, the strength hint and the arrow. No boat is built at that point: the spawner receives a
 * function that calls MakeBoat whenever a boss is to be placed. MakeBoat finds the health display
 * by object name, so the names in BuildFightScreen are part of the contract between the two.
 */
#include "game/combat/BossScene.h"

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuild.h"
#include "game/art/Art.h"
#include "game/art/BossMeshes.h"
#include "game/combat/ArrowDirection.h"
#include "game/combat/BossBoat.h"
#include "game/combat/BossContent.h"
#include "game/combat/CombatBuild.h"
#include "game/combat/BossFightManager.h"
#include "game/combat/BossFightTutorial.h"
#include "game/combat/BossFightUI.h"
#include "game/combat/BossSpawnManager.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/ui/Palette.h"
#include "game/world/SkyManager.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
// Shared by the dial, the fight button, the health bar, the lose ribbon, the hint and the marker
// cone, so a change recolours them all.
constexpr glm::vec4 kBoss{0.86f, 0.22f, 0.25f, 1};

std::shared_ptr<Material> BoatMaterial() {
    // Made on first use and then shared by the boats, their markers and the arrow, so a change to
    // this material shows on all of them.
    static const std::shared_ptr<Material> lit = std::make_shared<Material>(ShaderKind::Lit, "BossBoat");
    return lit;
}

using CombatBuild::Node;

// One boss boat at `at`: its model, strike points on both flanks and the bow, the waiting point
// ahead of the bow, the marker over it, and its health shown on the fight screen.
BossBoat* MakeBoat(Scene& scene, const BossInfo& info, glm::vec3 at, const BossBoatTuning& t, BossFightUI* ui) {
    const float length = BossMeshes::Length(info.bossObject);
    // The points and the box below scale with the model. A length of 10 gives a half of 5 and a
    // width of 2, which serves as the offset to one side: the flank points lie 2.6 out, and the
    // chase nodes sit at z -10.
    const float half = length * 0.5f, width = length * 0.2f;
    GameObject* root = scene.CreateObject("BossBoat" + std::to_string(info.bossObject));
    root->transform.SetPosition(at);
    Node(scene, "BossModel", root, {0, 0, 0})->AddComponent<MeshRenderer>(BossMeshes::Boat(info.bossObject), BoatMaterial());
    auto* boat = root->AddComponent<BossBoat>();
    // The strike points hang from a node of their own, so moving that node along z shifts all four
    // together and leaves the model in place.
    boat->pointsRoot = Node(scene, "BossStrikePoints", root, {0, 0, t.defaultPointsRootZ});
    // The last point is never chosen for a strike; it marks the stern.
    const glm::vec3 points[] = {{-width - 0.6f, -1, half * 0.4f}, {width + 0.6f, -1, half * 0.4f}, {0, -1, -0.5f},
                                {0, -1, length}};
    // The order matters, since the stern point is known by being last. The count is written out,
    // so a point added to the array needs the bound raised too.
    for (size_t i = 0; i < 4; i++)
        boat->hitPoints.push_back(Node(scene, "BossStrikePoint" + std::to_string(i), boat->pointsRoot, points[i]));
    // The two nodes start at the same spot but are separate objects, so either can be moved
    // without the other.
    boat->chasePoint = Node(scene, "BossChasePoint", root, {0, -1, -half - 5});
    boat->sharkChasePivot = Node(scene, "BossChasePivot", root, {0, -1, -half - 5});
    boat->boxCenter = {0, -1, 0};
    // The box reaches 1.5 beyond the width and the half length: for a length of 10 the half sizes
    // are 3.5, 3 and 6.5.
    boat->boxHalfSize = {width + 1.5f, 3, half + 1.5f};
    // These values are copied, so a later change to the tuning does not reach a boat already
    // placed.
    boat->defaultPointsRootZ = t.defaultPointsRootZ;
    boat->pointRootZAddPerLvl = t.pointRootZAddPerLvl;
    boat->maxHitDelay = t.maxHitDelay;
    boat->hitDelayPerTap = t.hitDelayPerTap;
    boat->punchDuration = t.punchDuration;
    boat->beatSpeed = t.beatSpeed;
    boat->detectRadius = t.detectRadius;
    boat->effect1 = Art::MakeEatPuff(root);
    GameObject* marker = Node(scene, "BossMarker", root, {0, 6, 0});
    marker->transform.SetLocalEulerAngles({180, 0, 0});
    marker->AddComponent<MeshRenderer>(SharedMesh(std::make_shared<Mesh>(Mesh::Cone(0.8f, 1.6f, 4, kBoss))), BoatMaterial());
    boat->pointer = marker;
    if (ui) {
        // The health display belongs to the fight screen, so each new boat points at the same
        // objects. They are looked up step by step, and a missing one ends the search without an
        // error.
        boat->canvasUI = ui->bossFightCanvas ? ui->bossFightCanvas->FindChild("BossHealth") : nullptr;
        if (GameObject* bar = boat->canvasUI ? boat->canvasUI->FindChild("BossHealthBar") : nullptr) {
            boat->healthBar = bar->GetComponent<Image>();
            if (GameObject* label = bar->FindChild("BossHealthText")) boat->healthText = label->GetComponent<Text>();
        }
    }
    return boat;
}

using CombatBuild::Bold;

// The widget on the HUD: a dial that fills, the shark icon, the count of bosses beaten, the button.
void BuildWidget(GameObject* canvas, BossFightManager* m) {
    RectTransform* widget = UiBuild::Rect(canvas, "BossWidget", {1, 0}, {1, 0}, {-110, 470}, {180, 240});
    // The manager gets the widget's own object, so hiding it leaves the rest of the HUD alone.
    m->bossFightUI = widget->gameObject;
    // A corner radius of half the side turns the square panel into a disc: 85 for 170 here, 75 for
    // 150 and 52 for 104 below.
    UiBuild::Panel(widget->gameObject, "BossWidgetBack", kCentre, kCentre, Palette::kHudPlate, {0, -30}, {170, 170}, 85)
        ->raycastTarget = false;
    m->fillBar = UiBuild::Panel(widget->gameObject, "BossFillBar", kCentre, kCentre, kBoss, {0, -30}, {150, 150}, 75);
    m->fillBar->raycastTarget = false;
    m->sharkIcon = UiBuild::Panel(widget->gameObject, "BossSharkIcon", kCentre, kCentre, m->sharkUnfilled, {0, -30}, {104, 104}, 52);
    m->sharkIcon->raycastTarget = false;
    m->bossKillCounter = Bold(m->sharkIcon->gameObject, "BossKillCounter", "0", 52);
    m->startBossFightButton = UiBuild::MakeButton(widget->gameObject, "BossFightButton", "FIGHT!", {0.5f, 1}, {0, 20},
                                                  {200, 86}, kBoss, 42);
    // Hidden at first, because the widget has not filled yet.
    m->startBossFightButton->gameObject->SetActive(false);
}

// A window on the fight screen: a dim backdrop, a card, a title and a line of text.
GameObject* Window(GameObject* canvas, const std::string& name, const std::string& title, glm::vec4 ribbon) {
    Image* dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, Palette::kDim);
    Image* card = UiBuild::Panel(dim->gameObject, name + "Card", kCentre, kCentre, Palette::kCard, {0, 0}, {860, 820}, 64);
    card->raycastTarget = true;
    Image* band = UiBuild::Panel(card->gameObject, name + "Ribbon", {0.5f, 0}, {0.5f, 0}, ribbon, {0, -40}, {640, 150}, 75);
    Bold(band->gameObject, name + "Title", title, 72);
    // Callers place their content on the card, but must switch its parent, the backdrop, to show
    // or hide the whole window.
    return card->gameObject;
}

void BuildFightScreen(Scene& scene, BossFightUI* ui) {
    Canvas* canvas = UiBuild::MakeCanvas(scene, "BossFightCanvas", 5);
    GameObject* root = canvas->gameObject;
    ui->bossFightCanvas = root;

    RectTransform* timer = UiBuild::Rect(root, "BossTimer", {0.5f, 0}, {0.5f, 0}, {0, 150}, {260, 160});
    ui->timerObject = timer->gameObject;
    UiBuild::Panel(timer->gameObject, "BossTimerBack", {0, 0}, {1, 1}, Palette::kHudPlate, {0, 0}, {0, 0}, 60)->raycastTarget = false;
    // The 20 matches the countdown StartBossFight sets; Update then rewrites the text on each
    // frame of the fight.
    ui->timerText = Bold(timer->gameObject, "BossTimerText", "20", 96);

    // MakeBoat searches for BossHealth, BossHealthBar and BossHealthText in exactly this nesting.
    // Renaming or moving one would leave the boats without that part of the display.
    RectTransform* health = UiBuild::Rect(root, "BossHealth", {0.5f, 0}, {0.5f, 0}, {0, 330}, {700, 110});
    Image* healthBack = UiBuild::Panel(health->gameObject, "BossHealthBack", {0, 0}, {1, 1}, Palette::kHudPlate, {0, 0}, {0, 0}, 55);
    healthBack->raycastTarget = false;
    Image* healthBar = UiBuild::Panel(health->gameObject, "BossHealthBar", {0, 0}, {1, 1}, kBoss, {0, 0}, {-16, -16}, 47);
    healthBar->raycastTarget = false;
    Bold(healthBar->gameObject, "BossHealthText", "0/0", 56);
    health->gameObject->SetActive(false);

    RectTransform* speed = UiBuild::Rect(root, "BossAttackSpeed", {0.5f, 1}, {0.5f, 1}, {0, -560}, {300, 300});
    UiBuild::Panel(speed->gameObject, "BossAttackSpeedBack", kCentre, kCentre, Palette::kHudPlate, {0, 0}, {260, 260}, 130)
        ->raycastTarget = false;
    ui->attackSpeedBar = UiBuild::Panel(speed->gameObject, "AttackSpeedBar", kCentre, kCentre, Palette::kCoin, {0, 0}, {230, 230}, 115);
    ui->attackSpeedBar->raycastTarget = false;
    Bold(speed->gameObject, "BossAttackSpeedLabel", "SPEED", 48, Palette::kInk);
    // Starts at normScale, the size from which HandRoutine begins its first press, so the hand
    // does not jump.
    ui->hand = UiBuild::Panel(root, "BossTapHand", {0.5f, 1}, {0.5f, 1}, Palette::kWhite, {230, -380}, ui->normScale, 75);
    ui->hand->raycastTarget = false;
    Bold(ui->hand->gameObject, "BossTapHandLabel", "TAP!", 40, Palette::kInk);

    GameObject* reward = Window(root, "BossRewardWindow", "BOSS BEATEN!", Palette::kAction);
    // Takes the backdrop rather than the returned card, so the dimming disappears together with
    // the card.
    ui->rewardWindow = reward->transform.parent();
    RectTransform* plain = UiBuild::Rect(reward, "BossRewardSlot", {0, 0}, {1, 0}, {0, 230}, {-80, 90});
    ui->rewardText = Bold(plain->gameObject, "BossRewardText", "0", 64, Palette::kInk);
    ui->collectRewardButton = UiBuild::MakeButton(reward, "BossCollectRewardButton", "", {0.5f, 0}, {0, 420}, {640, 170},
                                                  Palette::kAction, 56);
    // The button's own label is empty and switched off; the text added next takes its place and is
    // kept in offerRewardText, so OpenReward can write the sum into it.
    if (GameObject* l = ui->collectRewardButton->gameObject->FindChild("BossCollectRewardButtonLabel")) l->SetActive(false);
    ui->offerRewardText = Bold(ui->collectRewardButton->gameObject, "BossOfferRewardText", "0", 60);
    ui->closeWindowButton = UiBuild::MakeButton(reward, "BossCloseRewardButton", "Collect", {0.5f, 0}, {0, 620}, {420, 100},
                                                Palette::kInkSoft, 44);

    GameObject* lose = Window(root, "BossLoseWindow", "TIME IS UP", kBoss);
    ui->loseWindow = lose->transform.parent();
    RectTransform* hint = UiBuild::Rect(lose, "BossLoseHintSlot", {0, 0}, {1, 0}, {0, 230}, {-80, 90});
    Bold(hint->gameObject, "BossLoseHint", "Upgrade your strength and try again!", 44, Palette::kInk);
    // Both buttons of this window close it in the same way; this one also sets the manager's timer
    // to 1000.
    ui->takeSecondChanceRewardButton = UiBuild::MakeButton(lose, "BossSecondChanceButton", "Try again soon", {0.5f, 0},
                                                           {0, 420}, {640, 170}, Palette::kAction, 52);
    ui->closeLoseWindowButton = UiBuild::MakeButton(lose, "BossCloseLoseButton", "Swim on", {0.5f, 0}, {0, 620}, {420, 100},
                                                    Palette::kInkSoft, 44);
}
}  // namespace

void BuildBossFights(Scene& scene, const BossContent& content, GameCore* core) {
    GameObject* root = scene.CreateObject("BossFights");
    auto* ui = root->AddComponent<BossFightUI>();
    // The core is written to without a check, so it must not be null; its mainCanvas and
    // playerController may be.
    core->bossFightUI = ui;
    BuildFightScreen(scene, ui);

    auto* spawner = root->AddComponent<BossSpawnManager>();
    core->bossSpawnManager = spawner;
    spawner->balancing_easy = content.balancing_easy;
    spawner->balancing_hard = content.balancing_hard;
    spawner->spawnHeight = content.spawnHeight;
    const BossBoatTuning tuning = content.boat;
    Scene* where = &scene;
    // The function runs long after this builder returns. The tuning is therefore captured by
    // value, while the scene and the fight screen are held as pointers and must still exist when a
    // boss is placed.
    spawner->bossObject = [where, tuning, ui](const BossInfo& info, glm::vec3 at) {
        return MakeBoat(*where, info, at, tuning, ui);
    };

    auto* manager = root->AddComponent<BossFightManager>();
    core->bossFightManager = manager;
    manager->bossSpawnManager = spawner;
    // Looked up once, so the sky has to be in the scene before the boss fights are built.
    manager->skyManager = scene.FindComponent<SkyManager>();
    if (core->mainCanvas) BuildWidget(core->mainCanvas, manager);

    auto* hint = root->AddComponent<BossFightTutorial>();
    hint->bossFightUI = ui;
    // The upgrade slot must already exist. Without it the tutorial pointer stays null, and
    // BossFightTutorial checks for that before each use.
    if (GameObject* card = scene.Find("StrengthUpgradeSlot")) {
        Image* bubble = UiBuild::Panel(card, "StrengthHint", {0.5f, 0}, {0.5f, 0}, kBoss, {0, -60}, {420, 90}, 45);
        bubble->raycastTarget = false;
        Bold(bubble->gameObject, "StrengthHintText", "Stronger bites beat bosses!", 34);
        hint->tutorial = bubble->gameObject;
    }

    GameObject* arrow = scene.CreateObject("BossArrow");
    arrow->AddComponent<MeshRenderer>(BossMeshes::Arrow(), BoatMaterial());
    manager->arrowObj = arrow->AddComponent<ArrowDirection>();
    // Read once, so a shark assigned to the player controller later is not picked up here.
    manager->arrowObj->follow = core->playerController ? core->playerController->shark : nullptr;
    arrow->SetActive(false);
}
