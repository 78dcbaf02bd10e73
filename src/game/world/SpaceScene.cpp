/*
 * Assembles the space mode while the game scene is built and leaves it dormant: stars, spawner and
 * hint plates start inactive, and SpaceModeManager switches them on. BuildSpaceMode picks up the
 * sky manager, the skybox and the ocean nodes as the scene holds them at that moment, so it has to
 * run after they are made. Two events from the manager then shut the sea down: EndBossFights runs
 * when the climb starts, QuietTheOcean on arrival.
 */
#include "game/world/SpaceScene.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuild.h"
#include "game/art/ModelKit.h"
#include "game/art/SpaceMeshes.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/combat/BossFightManager.h"
#include "game/core/GameCore.h"
#include "game/scenes/GameContent.h"
#include "game/shark/PlayerController.h"
#include "game/ui/Palette.h"
#include "game/world/FoodSpawners.h"
#include "game/world/SkyManager.h"
#include "game/world/SpaceModeManager.h"
#include "game/world/WorldPlanes.h"

namespace {
constexpr glm::vec4 kSpaceBlue{0.36f, 0.25f, 0.86f, 0.92f};

// A rounded plate near the top of the screen with one line of bold text.
GameObject* HintPlate(GameObject* canvas, const std::string& name, const std::string& text, float y, glm::vec4 color) {
    Image* plate = UiBuild::Panel(canvas, name, {0.5f, 0}, {0.5f, 0}, color, {0, y}, {900, 110}, 55);
    // Lets touches pass through the plate, so it does not swallow the very swipe it asks for.
    plate->raycastTarget = false;
    Text* t = UiBuild::Label(plate->gameObject, name + "Label", text, 44, Palette::kWhite, TextAlign::Center, 24);
    t->bold = true;
    t->wrap = false;
    t->autoShrink = true;
    plate->gameObject->SetActive(false);
    return plate->gameObject;
}

// Once in space, the ocean's own pieces stop: its spawners and what they laid, the ribbon, the rain,
// chests and flying bonuses (they all float at sea level, 5000 below).
void QuietTheOcean(Scene& scene, const FoodSpawnerBase* keep) {
    for (FoodSpawnerBase* s : scene.FindComponents<FoodSpawnerBase>()) {
        // The search also finds the space spawner, which must go on laying planes.
        if (s == keep) continue;
        // Disabled before its planes are destroyed, so it does not lay replacements. The handles
        // are tested because some planes may already be gone.
        s->SetEnabled(false);
        for (auto& plane : s->spawnedFoodPlanes)
            if (plane) scene.Destroy(plane.Get());
    }
    for (WorldStripSpawner* s : scene.FindComponents<WorldStripSpawner>()) {
        s->SetEnabled(false);
        for (auto& piece : s->spawnedObjects)
            if (piece) scene.Destroy(piece.Get());
    }
    for (WorldSpawner* ribbon : scene.FindComponents<WorldSpawner>()) {
        ribbon->SetEnabled(false);
        for (auto& tile : ribbon->list)
            if (tile) scene.Destroy(tile.Get());
    }
    for (RainControllerManager* rain : scene.FindComponents<RainControllerManager>()) {
        rain->OnBossFightEnd();
        rain->SetEnabled(false);
    }
    if (auto* chests = scene.FindComponent<PirateChestSpawnManager>()) chests->SetPlacing(false);
    if (auto* flyers = scene.FindComponent<FlyBonusSpawnManager>()) flyers->SetPlacing(false);
}

// From the start of the climb no boss is summoned: a summon under way ends, the widget goes.
void EndBossFights(Scene& scene) {
    for (BossFightManager* m : scene.FindComponents<BossFightManager>()) {
        // A running fight is closed through LoseFight before its manager is disabled, rather than
        // being frozen half-way.
        if (m->bFight) m->LoseFight();
        m->SetEnabled(false);
        if (m->bossFightUI) m->bossFightUI->SetActive(false);
    }
}
}  // namespace

void BuildSpaceMode(Scene& scene, const GameContent& content, GameCore* core) {
    GameObject* root = scene.CreateObject("SpaceMode");
    auto* space = root->AddComponent<SpaceModeManager>();
    PlayerController* player = core ? core->playerController : nullptr;
    space->playerController = player;
    space->sharkPointer = player ? player->pointer : nullptr;
    space->skyManager = scene.FindComponent<SkyManager>();
    RenderSettings& rs = scene.System<RenderSettings>();
    // Kept so the manager can darken this very material before it puts spaceSky in its place.
    space->defaultSky = rs.skybox;
    space->spaceSky = std::make_shared<Material>(ShaderKind::Sky, "SpaceSky");
    space->spaceSky->SetColor("_SkyColor", ModelKit::Hex(0x05081C));
    space->spaceSky->SetColor("_HorizonColor", ModelKit::Hex(0x2B1F5E));
    space->spaceSky->SetColor("_Tint", {0, 0, 0, 1});
    space->spaceSkyColor = {1, 1, 1, 1};
    for (const char* name : {"Water", "SeaFloor", "FarWall", "RainRoot"})
        if (GameObject* o = scene.Find(name)) space->ocean.push_back(o);

    // The stars and planets: unlit, round the camera, far beyond everything the shark swims by.
    space->starField = scene.CreateObject("SpaceStars");
    auto stars = std::make_shared<Material>(ShaderKind::Unlit, "SpaceStars");
    space->starField->AddComponent<MeshRenderer>(SharedMesh::Later(SpaceMeshes::StarField), stars);
    space->starField->SetActive(false);
    space->cam = player ? player->cam : nullptr;

    // The space prey spawner, asleep until the climb begins.
    GameObject* spawnerObject = scene.CreateObject("SpaceFoodSpawner");
    // Inactive before the component is added, so everything below is set while the spawner sleeps.
    spawnerObject->SetActive(false);
    auto* spawner = spawnerObject->AddComponent<SpaceFoodSpawnManager>();
    const SpawnerContent& c = content.food.space;
    spawner->spawnBoundsX = c.spawnBoundsX;
    spawner->spawnBoundsZ = c.spawnBoundsZ;
    spawner->sharkSizeProperties = c.sharkSizeProperties;
    spawner->planeAdditionalSize = c.additionalSize;
    spawner->foodDataList = content.food.spaceList;
    spawner->bEffectTheBossLvl = content.food.spaceEffectTheBossLvl;
    spawner->player = player ? player->shark : nullptr;
    space->spaceFoodManager = spawnerObject;
    // Kept as a distance, not a position: Transition adds it to the shark's z, so 100 with the
    // shark at 300 starts the planes at 400.
    space->spaceSpawnAhead = c.spawnZ;

    // Under the HUD canvas, so its windows and their dimming cover the hints.
    Canvas* canvas = UiBuild::MakeCanvas(scene, "SpaceCanvas", -1);
    space->spaceHintText = HintPlate(canvas->gameObject, "SpaceHint", "Grow to size 2000 with the Space Shark to reach space!",
                                     700, Palette::kHudPlate);
    // This plate can share the other's height because Update hides the space hint when it shows
    // this one.
    space->swipeUpHint = HintPlate(canvas->gameObject, "SwipeUpHint", "Swipe up to leap into space!", 700, kSpaceBlue);

    // The listeners outlive this call, so they capture a pointer to the scene by value and not the
    // local names by reference.
    Scene* s = &scene;
    // The manager's hooks hold both subscriptions, so they last as long as it does instead of
    // ending with this function.
    space->hooks.push_back(space->OnClimbStarted.Subscribe(space, [s] { EndBossFights(*s); }));
    space->hooks.push_back(space->OnSpaceReached.Subscribe(space, [s, spawner] { QuietTheOcean(*s, spawner); }));
}
