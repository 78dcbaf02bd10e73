/*
 * Builds the mini-boss side of a scene: the fight manager with its screen and windows, the hook
 * that lets planes carry creatures, and the creatures themselves. BuildMiniBosses runs once for
 * the scene and wires the UI parts into the manager. Creatures are made later by MakeMiniBoss,
 * called from a plane's build function or from a debug command. The content is copied into shared
 * ownership, because those later calls need it after the setup has returned.
 */
#include "game/combat/MiniBossScene.h"

#include <memory>
#include <string>

#include "engine/core/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/art/MiniBossMeshes.h"
#include "game/combat/CombatBuild.h"
#include "game/combat/MiniBossContent.h"
#include "game/combat/MiniBossFightManager.h"
#include "game/combat/MiniBossFightTrigger.h"
#include "game/combat/MiniBossPlaneController.h"
#include "game/combat/MiniBossSwimLook.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/ui/GameWindowObject.h"
#include "game/ui/Palette.h"
#include "game/ui/effects/PingPongPointer.h"
#include "game/world/WorldPlanes.h"
#include "game/world/behaviours/MiniBossController.h"

namespace {
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kFight{0.86f, 0.22f, 0.25f, 1};

// One material for every creature and marker, made on first use and kept for the whole run.
std::shared_ptr<Material> CreatureMaterial() {
    static const std::shared_ptr<Material> lit = std::make_shared<Material>(ShaderKind::Lit, "MiniBoss");
    return lit;
}

using CombatBuild::Node;

using CombatBuild::Bold;

// The fight screen: the countdown at the top, the creature's health bar under it, the bite-speed
// dial and a tapping hint low on the screen. Nothing on it takes touches: every tap counts.
void BuildFightScreen(GameObject* canvas, MiniBossFightManager* m) {
    // The manager shows and hides this one root, and the timer, bars and texts below follow it.
    // Wake hides it, so it is left active here.
    RectTransform* ui = UiBuild::Rect(canvas, "MiniBossFightUI", {0, 0}, {1, 1});
    m->miniBossFightUI = ui->gameObject;
    RectTransform* timer = UiBuild::Rect(ui->gameObject, "MiniBossTimer", {0.5f, 0}, {0.5f, 0}, {0, 640}, {240, 150});
    UiBuild::Panel(timer->gameObject, "MiniBossTimerBack", {0, 0}, {1, 1}, Palette::kHudPlate, {0, 0}, {0, 0}, 60)->raycastTarget = false;
    m->timerTxt = Bold(timer->gameObject, "MiniBossTimerText", "15", 96);

    RectTransform* health = UiBuild::Rect(ui->gameObject, "MiniBossHealth", {0.5f, 0}, {0.5f, 0}, {0, 790}, {700, 90});
    m->healthBarUI = health->gameObject;
    UiBuild::Panel(health->gameObject, "MiniBossHealthBack", {0, 0}, {1, 1}, Palette::kHudPlate, {0, 0}, {0, 0}, 45)->raycastTarget = false;
    RectTransform* slot = UiBuild::Rect(health->gameObject, "MiniBossHealthSlot", {0, 0}, {1, 1}, {0, 0}, {-16, -16});
    m->healthBarLerpImg = UiBuild::Panel(slot->gameObject, "MiniBossHealthTrail", {0, 0}, {1, 1}, Palette::kCoinSoft, {0, 0}, {0, 0}, 37);
    m->healthBarImg = UiBuild::Panel(slot->gameObject, "MiniBossHealthBar", {0, 0}, {1, 1}, kFight, {0, 0}, {0, 0}, 37);
    m->healthBarLerpImg->raycastTarget = m->healthBarImg->raycastTarget = false;
    m->hpText = Bold(health->gameObject, "MiniBossHealthText", "0hp", 54);

    RectTransform* speed = UiBuild::Rect(ui->gameObject, "MiniBossAttackSpeed", {0.5f, 1}, {0.5f, 1}, {0, -600}, {260, 260});
    UiBuild::Panel(speed->gameObject, "MiniBossAttackSpeedBack", kCentre, kCentre, Palette::kHudPlate, {0, 0}, {240, 240}, 120)
        ->raycastTarget = false;
    m->attackSpeedBar = UiBuild::Panel(speed->gameObject, "MiniBossAttackSpeedBar", kCentre, kCentre, Palette::kCoin, {0, 0}, {210, 210}, 105);
    m->attackSpeedBar->raycastTarget = false;
    // Matches the empty meter a fight starts with; FightFrame updates it from then on.
    m->attackSpeedBar->fillAmount = 0;
    Bold(speed->gameObject, "MiniBossAttackSpeedLabel", "BITE!", 52, Palette::kInk);
    RectTransform* hint = UiBuild::Rect(ui->gameObject, "MiniBossTapHintSlot", {0.5f, 1}, {0.5f, 1}, {0, -800}, {800, 80});
    Bold(hint->gameObject, "MiniBossTapHint", "Tap fast to bite faster!", 52);
}

// A hidden window: a dim backdrop, a card with a ribbon title, lines of text and a button.
GameWindowObject* Window(GameObject* canvas, GameObject* controllers, const std::string& name, const std::string& title,
                         glm::vec4 ribbon, GameObject** card) {
    Image* dim = UiBuild::Panel(canvas, name, {0, 0}, {1, 1}, Palette::kDim);
    auto* bg = dim->gameObject->AddComponent<CanvasGroup>();
    Image* c = UiBuild::Panel(dim->gameObject, name + "Card", kCentre, kCentre, Palette::kCard, {0, 0}, {860, 860}, 64);
    c->raycastTarget = true;
    Image* band = UiBuild::Panel(c->gameObject, name + "Ribbon", {0.5f, 0}, {0.5f, 0}, ribbon, {0, -40}, {640, 150}, 75);
    Bold(band->gameObject, name + "Title", title, 70);
    // The window component sits on `controllers` and not on the panel, because the panel is
    // switched off while the window is hidden and the component must be able to open it.
    auto* window = controllers->AddComponent<GameWindowObject>();
    window->mainWindow = dim->gameObject;
    window->bgMain = bg;
    window->mainContent = c->gameObject;
    dim->gameObject->SetActive(false);
    *card = c->gameObject;
    return window;
}

// The slot spans the card's width less 120, with `y` measured down from the top, so rows differ
// only in that number.
Text* Line(GameObject* card, const std::string& name, const std::string& text, float y, glm::vec4 color) {
    RectTransform* slot = UiBuild::Rect(card, name + "Slot", {0, 0}, {1, 0}, {0, y}, {-120, 100});
    return Bold(slot->gameObject, name, text, 64, color);
}

// `card` is reused for both windows: everything for the win card has to be built before the second
// Window call points it at the lose card.
void BuildWindows(Scene& scene, GameObject* controllers, MiniBossFightManager* m) {
    GameObject* canvas = UiBuild::MakeCanvas(scene, "MiniBossWindowCanvas", 6)->gameObject;
    GameObject* card = nullptr;
    m->winWindow = Window(canvas, controllers, "MiniBossWinWindow", "VICTORY!", Palette::kAction, &card);
    Bold(UiBuild::Rect(card, "MiniBossWinLineSlot", {0, 0}, {1, 0}, {0, 190}, {-120, 70})->gameObject, "MiniBossWinLine",
         "The mini-boss is beaten!", 44, Palette::kInkSoft);
    // The texts here are placeholders; OnBossWin writes the real amounts just before the window
    // shows.
    m->coinsText = Line(card, "MiniBossWinCoins", "0", 300, Palette::kCoinRim);
    m->diamondText = Line(card, "MiniBossWinGems", "0", 410, Palette::kGemDeep);
    m->expText = Line(card, "MiniBossWinExp", "25%", 520, Palette::kExpDeep);
    // The heights repeat those of the three lines above, so each icon sits in its row. Move a line
    // and its icon has to move too.
    for (auto [name, y, color] : {std::tuple{"Coins", 300.0f, Palette::kCoin}, std::tuple{"Gems", 410.0f, Palette::kGem},
                                  std::tuple{"Exp", 520.0f, Palette::kExp}})
        UiBuild::Panel(card, std::string("MiniBossWinIcon") + name, {0, 0}, {0, 0}, color, {150, y}, {70, 70}, 35)->raycastTarget = false;
    m->closeBossWinWindowBtn = UiBuild::MakeButton(card, "MiniBossCollectButton", "Collect", {0.5f, 0}, {0, 690}, {520, 140},
                                                   Palette::kAction, 56);
    m->loseWindow = Window(canvas, controllers, "MiniBossLoseWindow", "IT GOT AWAY", kFight, &card);
    Bold(UiBuild::Rect(card, "MiniBossLoseLineSlot", {0, 0}, {1, 0}, {0, 230}, {-120, 70})->gameObject, "MiniBossLoseLine",
         "Tap faster and grow stronger!", 44, Palette::kInkSoft);
    m->expTextLose = Line(card, "MiniBossLoseExp", "10%", 400, Palette::kExpDeep);
    m->closeBossLoseWindowBtn = UiBuild::MakeButton(card, "MiniBossLoseCloseButton", "Swim on", {0.5f, 0}, {0, 690}, {520, 140},
                                                    Palette::kInkSoft, 56);
}
}  // namespace

// Builds one creature with its model, marker, attack points, waypoints and trigger. With a parent
// it belongs to that object, as a plane's creature does; with null it stands at the scene's root.
// `at` is passed to SetPosition in both cases.
GameObject* MakeMiniBoss(Scene& scene, const MiniBossContent& content, const MiniBossTemplate& t, GameObject* parent,
                         glm::vec3 at, int sizeLevel) {
    // The floor of 0.05 keeps the scale above zero whatever the content says, so no length below
    // collapses or turns negative. With the default pair, level 5 gives 1 + 5 * 0.08 = 1.4.
    const float s = content.scale.GetValue(sizeLevel) > 0.05f ? content.scale.GetValue(sizeLevel) : 0.05f;
    const float half = t.size * 0.5f * s;  // about half the creature's length in the world
    GameObject* root = scene.CreateObject("MiniBoss" + t.name, parent);
    root->SetActive(false);  // woken once it is whole, so it takes its waypoints at once
    root->transform.SetPosition(at);
    GameObject* model = Node(scene, "MiniBossModel", root, {0, 0, 0});
    // The mesh is scaled from its own radius to half the creature's length: size 6 at scale 1.4
    // gives a half of 4.2.
    const float k = half / MiniBossMeshes::kRadius;
    model->transform.SetLocalScale({k, k, k});
    model->AddComponent<MeshRenderer>(MiniBossMeshes::Creature(t.look), CreatureMaterial());
    auto* animator = root->AddComponent<Animator>();
    auto* look = root->AddComponent<MiniBossSwimLook>();
    look->animator = animator;
    look->model = model;
    // Hangs 2.5 scaled units above the body's half length, so at size 6 and scale 1 it sits 5.5
    // above the centre and keeps clear of larger creatures.
    GameObject* marker = Node(scene, "MiniBossMarker", root, {0, half + 2.5f * s, 0});
    marker->transform.SetLocalEulerAngles({180, 0, 0});
    marker->AddComponent<MeshRenderer>(SharedMesh::Later([] { return Mesh::Cone(0.7f, 1.4f, 4, kFight); }), CreatureMaterial());
    marker->transform.SetLocalScale({s, s, s});
    marker->AddComponent<PingPongPointer>()->moveSpeed = 1.5f;  // bobs over the creature; it points down, so no spin

    // The root is still inactive, so the controller can be filled in completely before it wakes.
    auto* c = root->AddComponent<MiniBossController>();
    c->bStatic = t.bStatic;
    c->bFightForward = t.bFightForward;
    c->diamondRewardAmount = t.diamondRewardAmount;
    // Health is fixed from the size level at the moment of building; a creature already swimming
    // does not grow when the player does.
    c->health = c->maxHealth = t.health.GetValue(sizeLevel);
    c->attackRate = t.attackRate;
    c->rotateSpeed = t.rotateSpeed;
    // Distances and walking speed scale with the body, as the waypoints do, so a patrol takes the
    // same time at any size. Turning speed and attack rate do not depend on size and stay as
    // given.
    c->distanceToSwitch = t.distanceToSwitch * s;
    c->walkSpeed = t.walkSpeed * s;
    c->animator = animator;
    // Shares the manager's random stream; without a manager the controller keeps what it has.
    if (GameCore* core = GameCore::instance; core && core->miniBossFightManager) c->random = &core->miniBossFightManager->random;
    // The shark waits 3 scaled units beyond the body and bites from 0.8: for a half of 3 at scale
    // 1 these are 6 and 3.8. Attack moves the fight point from the first to the second.
    const float front = half + 3.0f * s;
    c->snakeAttackStartPoint = Node(scene, "MiniBossAttackStartPoint", root, {0, 0, front});
    c->snakeFightPoint = Node(scene, "MiniBossFightPoint", root, {0, 0, front});
    c->snakeAttackPoint = Node(scene, "MiniBossAttackPoint", root, {0, 0, half + 0.8f * s});
    // The waypoints are children of the root and scaled here by hand, because the root itself is
    // not scaled; only the model and the marker are.
    for (size_t i = 0; i < t.waypoints.size(); i++)
        c->waypoints.push_back(Node(scene, "MiniBossWaypoint" + std::to_string(i), root, t.waypoints[i] * s));

    root->SetActive(true);
    // The fight starts a little ahead of the creature, on the side the shark comes from. The volume
    // stands at the root from the start: one woken under the creature was never placed by the physics.
    GameObject* trigger = scene.CreateObject("MiniBossFightTrigger");
    // Set back by half the body, with a radius a little larger than that. For a creature at z 50
    // with a half of 3 at scale 1, the centre is at 47 and the radius 4.5, so the volume reaches
    // from 42.5 to 51.5.
    trigger->transform.SetPosition(root->transform.position() - glm::vec3(0, 0, half));
    auto* volume = trigger->AddComponent<SphereCollider>();
    volume->SetTrigger(true);
    volume->SetRadius(half + 1.5f * s);
    // The trigger is no child of the creature, so this handle is its one tie: when the creature is
    // gone, the trigger finds the handle empty and destroys itself.
    trigger->AddComponent<MiniBossFightTrigger>()->controller = c;
    return root;
}

// Needs a valid `core`, with its player already set if the manager is to have it from the start;
// otherwise the manager looks for it again in Wake and Start.
void BuildMiniBosses(Scene& scene, const MiniBossContent& content, GameCore* core) {
    GameObject* root = scene.CreateObject("MiniBossFights");
    auto* m = root->AddComponent<MiniBossFightManager>();
    core->miniBossFightManager = m;
    const MiniBossFightTuning& f = content.fight;
    m->fightDuration = f.fightDuration;
    m->minAttackSpeed = f.minAttackSpeed;
    m->maxAttackSpeed = f.maxAttackSpeed;
    m->addPerClick = f.addPerClick;
    m->clickDecreaseSpeed = f.clickDecreaseSpeed;
    m->timerSizeDownSpeed = f.timerSizeDownSpeed;
    // Only width and height pulse; depth stays at 1.
    m->timerNormalScale = {f.timerNormalScale, f.timerNormalScale, 1};
    m->timerPulseScale = {f.timerPulseScale, f.timerPulseScale, 1};
    m->spawnTime = content.spawnTime;
    m->spawnTimeCurve = content.spawnTimeCurve;
    m->player = core->playerController;
    BuildFightScreen(UiBuild::MakeCanvas(scene, "MiniBossFightCanvas", 4)->gameObject, m);
    BuildWindows(scene, root, m);

    // The copy is const and shared by the manager and the plane functions, so pointers from Find
    // stay good for as long as one of them holds it.
    auto shared = std::make_shared<const MiniBossContent>(content);
    m->content = shared;
    // The sea-floor planes of a world that has mini-bosses may carry one.
    OceanWorldGenerator* planes = scene.FindComponent<OceanWorldGenerator>();
    // Without a plane generator no creature appears by itself, but the manager is complete and a
    // debug spawn still works.
    if (!planes) return;
    Scene* where = &scene;
    // The scene and core are captured as plain pointers, so both must outlive the generator and
    // the planes it dresses.
    planes->dressPlane = [where, shared, core](GameObject* plane, const WorldStyle& style) {
        const std::vector<std::string>& list = shared->CarriedBy(style.worldName);
        // Planes of a world without mini-bosses get no component, so they leave a ready spawn
        // clock as it is.
        if (list.empty()) return;
        auto* carrier = plane->AddComponent<MiniBossPlaneController>();
        carrier->miniBosses = list;
        carrier->build = [where, shared, core](GameObject* on, const std::string& name) -> GameObject* {
            const MiniBossTemplate* t = shared->Find(name);
            // Null makes SpawnBoss report failure, which keeps the clock ready.
            if (!t) return nullptr;
            // Read when the creature is built, not when the plane is dressed, so it fits the
            // shark's size at that time.
            const int level = core->sizeAttribute ? core->sizeAttribute->currentLvl : 0;
            const glm::vec3 p = on->transform.position();
            // Placed in the middle of the lane at the plane's z, at a height that sinks with the
            // level: the default pair gives -3 at level 0 and -4 at level 10.
            return MakeMiniBoss(*where, *shared, *t, on, {0, shared->swimDepth.GetValue(level), p.z}, level);
        };
    };
}
