// The swimming part of the game scene: the ocean's look, the player shark with its mouth and
// body, the steering pointer, the camera, the world recentring and the food spawners.
#include "game/scenes/GameWorld.h"

#include "engine/core/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/abilities/SharkScene.h"
#include "game/art/Art.h"
#include "game/core/GameCore.h"
#include "game/core/Layers.h"
#include "game/shark/GlobalZController.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/world/FoodSpawners.h"
#include "game/world/NavigationArea.h"
#include "game/world/PreyLibrary.h"
#include "game/world/PreyPacer.h"
#include "game/world/SkyManager.h"
#include "game/world/UnderwaterTerrain.h"
#include "game/world/WorldPlanes.h"

namespace {
// Plays a splash where the shark leaves the water; listening to the jump is also what lets the
// jump sound play.
class JumpSplash : public Component {
public:
    PlayerController* player = nullptr;
    ParticleSystem* splash = nullptr;
    void Start() override {
        // BuildGameWorld assigns player after AddComponent returns, so the subscription waits for
        // Start. Without a player nothing is subscribed, which is why Splash can use player
        // unchecked.
        if (player) jumped = player->OnSharkJump.Subscribe(this, [this] { Splash(); });
    }

private:
    void Splash() {
        if (!splash || !player->shark) return;
        glm::vec3 p = player->shark->transform.position();
        // The height is fixed at 0 while x and z come from the shark: a jump at (3, 1.5, 8) puts
        // the splash at (3, 0, 8).
        splash->gameObject->transform.SetPosition({p.x, 0, p.z});
        splash->Play();
    }
    Subscription jumped;
};

void ApplySpawner(FoodSpawnerBase& s, const SpawnerContent& c, GameObject* shark) {
    s.spawnZ = c.spawnZ;
    s.spawnBoundsX = c.spawnBoundsX;
    s.spawnBoundsZ = c.spawnBoundsZ;
    s.sharkSizeProperties = c.sharkSizeProperties;
    s.planeAdditionalSize = c.additionalSize;
    s.player = shark;
}

// The scenery spawners, the ocean volume, the sky, fog and water, the sea floor and the rain.
void BuildOceanWorld(Scene& scene, const WorldContent& w, const OceanLook& ocean, GameObject* shark, GameCore* core,
                     GlobalZController* recentring) {
    GameObject* root = scene.CreateObject("OceanWorld");
    auto spawner = [&](WorldStripSpawner* s, float spawnZ, IncrementalValue length, IncrementalValue ahead, IncrementalValue behind) {
        s->worlds = w.worlds;
        s->spawnZ = spawnZ;
        s->pieceLength = length;
        s->sharkSizeProperties = ahead;
        s->behind = behind;
        s->player = shark;
        s->sizeAtt = core->sizeAttribute;
    };
    auto* planes = root->AddComponent<OceanWorldGenerator>();
    spawner(planes, w.planeSpawnZ, w.spawnBoundsZ, w.planeLookAhead, w.planeBehind);
    planes->floorDepth = w.waterBottomYPos;
    auto* strips = root->AddComponent<EnvironmentSpawnManager>();
    // Strips always stay until the shark is 560 + 4 a level past them, whatever the content says.
    spawner(strips, w.stripSpawnZ, w.sharkPlaneSize, w.stripLookAhead, IncrementalValue{560, 4});
    strips->sizeByShark = w.sizeByShark;
    auto* tiles = root->AddComponent<WaterPlaneSpawnManager>();
    spawner(tiles, w.tileSpawnZ, w.tileSize, w.tileLookAhead, w.tileBehind);
    tiles->sizePerShark = w.sizePerShark;
    recentring->oceanWorldGenerator = planes;
    recentring->environmentSpawnManager = strips;
    recentring->waterPlaneSpawnManager = tiles;
    // The ribbon of current along the lane; it finds its own way back after a recentring.
    auto* ribbon = root->AddComponent<WorldSpawner>();
    ribbon->waterPlane = w.ribbonModel;
    ribbon->player = shark;
    ribbon->pos = {0, w.ribbonY, w.ribbonSpawnZ};
    ribbon->stepSize = w.ribbonStepSize;
    if (ocean.waterPlane) {
        auto* volume = ocean.waterPlane->AddComponent<OceanPlaneController>();
        volume->player = shark;
        volume->sizeAtt = core->sizeAttribute;
        volume->additionalSizePerShark = w.additionalSizePerShark;
    }

    auto* sky = root->AddComponent<SkyManager>();
    sky->sky = scene.System<RenderSettings>().skybox;
    sky->waterMaterial = Art::WaterMaterial(ocean);
    sky->floorMaterial = Art::FloorMaterial(ocean);
    sky->camera = ocean.cameraComponent;
    sky->sizeAttribute = core->sizeAttribute;
    sky->worlds = w.worlds;
    sky->depthV = w.depthV;
    sky->fogStart = w.fogStart;
    sky->fogEnd = w.fogEnd;
    sky->bossFight = w.bossFight;
    sky->bossFightFogColor = w.bossFightFogColor;
    sky->bossFightWaterColor = w.bossFightWaterColor;
    sky->fadeSpeed = w.fadeSpeed;
    sky->waterFadeSpeed = w.waterFadeSpeed;

    auto* bottom = root->AddComponent<WaterBottomController>();
    bottom->waterBottom = ocean.seaFloor;
    bottom->waterBottomVertical = ocean.farWall;
    bottom->player = shark;
    bottom->sizeAtt = core->sizeAttribute;
    bottom->waterBottonSizeZ = w.waterBottonSizeZ;
    bottom->waterBottomVerticalPos = w.waterBottomVerticalPos;
    bottom->waterBottomVerticalScaleX = w.waterBottomVerticalScaleX;
    bottom->waterBottomVerticalScaleY = w.waterBottomVerticalScaleY;
    // The floor also catches prey that sinks onto it, and its keeper alone sets its depth.
    if (ocean.seaFloor) {
        auto* catcher = ocean.seaFloor->AddComponent<BoxCollider>();
        catcher->SetTrigger(true);
        catcher->SetSize({640, 2, 640});
        auto* deep = ocean.seaFloor->AddComponent<WaterBottomManager>();
        deep->waterBottom = ocean.seaFloor;
        deep->sizeAtt = core->sizeAttribute;
        deep->waterBottomYPos = w.waterBottomYPos;
        deep->deepFloorYPos = w.deepFloorYPos;
        planes->floorKeeper = deep;
    }

    // Dunes of the sea floor: the height field, centred on the floor and sunk by half its depth so
    // the flat floor cuts through the middle of them.
    if (ocean.seaFloor) {
        GameObject* dunes = scene.CreateObject("SeaFloorDunes", ocean.seaFloor);
        auto* field = dunes->AddComponent<UnderwaterTerrainGenerator>();
        dunes->transform.SetLocalPosition({-field->terrainSize * 0.5f, -field->depth * 0.5f, -field->terrainSize * 0.5f});
    }

    // The deep water: a second, slower sheet of water hanging just above the floor, so the sea reads
    // as deep under the bright surface. It sinks and travels with the floor.
    std::shared_ptr<Material> deepWater;
    if (ocean.seaFloor) {
        deepWater = std::make_shared<Material>(ShaderKind::Water, "DeepWater");
        deepWater->transparent = true;
        deepWater->SetFloat("_WaveSpeed", 0.45f);
        GameObject* layer = scene.CreateObject("DeepWater", ocean.seaFloor);
        layer->transform.SetLocalPosition({0, 4, 0});
        layer->AddComponent<MeshRenderer>(
            SharedMesh(std::make_shared<Mesh>(Mesh::GridPlane(640, 640, 16, 16, {1, 1, 1, 1}))), deepWater);
        sky->deepLayerMaterial = deepWater;
    }

    // The two water materials: the surface's and the deep layer's, each with its own swell.
    auto* tiling = root->AddComponent<WaterTileMaterialController>();
    tiling->mat1 = Art::WaterMaterial(ocean);
    tiling->mat2 = deepWater;
    tiling->sizeAtt = core->sizeAttribute;
    tiling->waterTile1 = w.waterTile1;
    tiling->waterTile2 = w.waterTile2;

    auto* rain = root->AddComponent<RainControllerManager>();
    rain->rainRoot = scene.CreateObject("RainRoot");
    rain->rainFX = Art::MakeRain(rain->rainRoot);
    rain->sizeAtt = core->sizeAttribute;
    rain->sharkTransform = shark;
    rain->rainSize = w.rainSize;
}
}  // namespace

void BuildGameWorld(Scene& scene, const GameContent& content, GameCore* core) {
    // The physics world exists before any collider asks for it.
    scene.System<PhysicsWorld>();

    PreyLibrary& library = scene.System<PreyLibrary>();
    for (const PreyTemplate& t : content.food.templates) library.Register(t);
    library.dress = [&scene](GameObject* prey, const PreyTemplate& t) {
        Art::BuildModel(scene, prey, t.model, t.sizeR, t.colorSeed);
    };

    OceanLook ocean = Art::BuildOcean(scene);
    const PlayerContent& pc = content.player;
    scene.System<NavigationArea>().boundsX = pc.boundsX;  // the swimmable lane is the shark's
    scene.System<NavigationArea>().sizeAtt = core->sizeAttribute;

    GameObject* playerObject = scene.CreateObject("Player");
    auto* player = playerObject->AddComponent<PlayerController>();
    core->playerController = player;

    GameObject* shark = scene.CreateObject("Shark");
    shark->tag = "Player";
    shark->SetLayer(Layers::Player);
    shark->transform.SetLocalPosition({0, -1, 0});
    auto* body = shark->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* animator = shark->AddComponent<Animator>();
    BuildSharkRoster(scene, shark, ocean.camera, content.sharks, core);

    GameObject* mouthObject = scene.CreateObject("Mouth", shark);
    mouthObject->SetLayer(Layers::Player);
    mouthObject->transform.SetLocalPosition({0, 0, 0.85f});
    auto* mouthVolume = mouthObject->AddComponent<SphereCollider>();
    mouthVolume->SetTrigger(true);
    mouthVolume->SetRadius(0.55f);
    GameObject* mouthCenter = scene.CreateObject("MouthCenter", mouthObject);
    mouthCenter->transform.SetLocalPosition({0, 0, -0.1f});
    auto* mouth = mouthObject->AddComponent<SharkMouth>();
    mouth->mouthCenter = mouthCenter;
    mouth->animator = animator;
    mouth->eatSpeed = pc.eatSpeed;

    GameObject* bodyObject = scene.CreateObject("Body", shark);
    bodyObject->SetLayer(Layers::Player);
    auto* bodyVolume = bodyObject->AddComponent<CapsuleCollider>();
    bodyVolume->SetDirection(2);
    bodyVolume->SetRadius(0.3f);
    bodyVolume->SetHeight(1.6f);
    bodyVolume->SetCenter({0, 0, -0.15f});
    // A trigger, so it still feels the prey it bumps but never blocks its own steering pointer: a
    // big shark's body would otherwise shove the pointer about and make it leap by itself.
    bodyVolume->SetTrigger(true);
    bodyObject->AddComponent<SharkBodyController>();

    GameObject* pointer = scene.CreateObject("Pointer");
    pointer->SetLayer(Layers::Pointer);
    pointer->transform.SetLocalPosition({0, -1, 2});
    auto* mover = pointer->AddComponent<CharacterMover>();
    mover->SetRadius(0.05f);
    mover->SetHeight(0.1f);

    player->shark = shark;
    player->pointer = pointer;
    player->controller = mover;
    player->camera = ocean.camera;
    player->cam = ocean.cameraComponent;
    player->waterPlane = ocean.waterPlane;
    player->sharkMouth = mouth;
    player->animator = animator;
    player->swipeMulti = pc.swipeMulti;
    player->horizontalSpeed = pc.horizontalSpeed;
    player->verticalSpeed = pc.verticalSpeed;
    player->sharkWaterLvlProperties = pc.sharkWaterLvlProperties;
    player->sharkMaxYProperties = pc.sharkMaxYProperties;
    player->sharkMinYProperties = pc.sharkMinYProperties;
    player->sharkSizeProperties = pc.sharkSizeProperties;
    player->sharknadoSizeProperties = pc.sharknadoSizeProperties;
    player->pointerSpeedProperties = pc.pointerSpeedProperties;
    player->camPosZProperties = pc.camPosZProperties;
    player->camPosYProperties = pc.camPosYProperties;
    player->boundsX = pc.boundsX;
    player->dmg = pc.dmg;
    player->defaultFOV = pc.defaultFOV;
    player->rushFOV = pc.rushFOV;
    player->sharknadoRotateSpeed = pc.sharknadoRotateSpeed;
    player->sharkMoveSpeed = pc.sharkMoveSpeed;
    player->sharkRotateSpeed = pc.sharkRotateSpeed;
    player->gravity = pc.gravity;
    player->sideSpeed = pc.sideSpeed;
    player->swimSpeedFootstep = pc.swimSpeedFootstep;
    player->reqGlobalSnakeSize = pc.reqGlobalSnakeSize;
    player->jumpHeight = pc.jumpHeight;
    player->strengthAtt = core->strengthAttribute;
    player->cameraPitch = pc.cameraPitch;
    if (ocean.camera) ocean.camera->transform.SetLocalEulerAngles({pc.cameraPitch, 0, 0});


    auto* splash = playerObject->AddComponent<JumpSplash>();
    splash->player = player;
    splash->splash = Art::MakeSplash(scene.CreateObject("JumpSplash"));

    auto* recentring = playerObject->AddComponent<GlobalZController>();
    recentring->playerPointer = pointer;
    recentring->snake = shark;
    recentring->camera = ocean.camera;
    recentring->controller = player;
    recentring->rangeZ = pc.rangeZ;
    BuildOceanWorld(scene, content.world, ocean, shark, core, recentring);

    GameObject* graduateObject = scene.CreateObject("FoodSpawnGraduate");
    auto* graduate = graduateObject->AddComponent<FoodSpawnManagerGraduate>();
    ApplySpawner(*graduate, content.food.graduate, shark);
    graduate->foodWorldPlanes = content.food.foodWorldPlanes;
    recentring->generator = graduate;

    GameObject* instantObject = scene.CreateObject("FoodSpawnInstant");
    auto* instant = instantObject->AddComponent<FoodSpawnInstantManager>();
    ApplySpawner(*instant, content.food.instant, shark);
    instant->maxFoodCount = content.food.instantMaxFoodCount;
    instant->foodDataList = content.food.instantList;

    auto* choice = scene.CreateObject("FoodSpawnController")->AddComponent<FoodSpawnController>();
    choice->foodSpawnGraduate = graduateObject;
    choice->foodSpawnInstant = instantObject;

    // Far prey move at the pace of what the player can see of them.
    PreyPacer& pacer = scene.System<PreyPacer>();
    pacer.SetPacing(content.food.pacing);
    pacer.shark = shark;
    pacer.camera = ocean.camera;
}
