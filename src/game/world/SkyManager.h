#pragma once
// The ocean's look follows the shark's size: water colour and depth, sky, fog, the sea floor and the
// far wall all ease toward the values of the size level and its world style. A boss summon turns
// sky, fog and water to their fight colours and brings rain around the shark.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/IncrementalValue.h"
#include "game/world/WorldStyle.h"

class Camera;
class Collider;
class GameAttribute;
class GameObject;
class Material;
class ParticleSystem;

// Where the boss fight tells the weather it began and ended; the sky and the rain listen.
class BossWeather : public SceneSystem {
public:
    Event<> OnPlayerStartedBossFight;
    Event<> OnPlayerLoseBossFight;
    explicit BossWeather(Scene&) {}
};

class SkyManager : public Component {
public:
    std::shared_ptr<Material> sky;            // the sky material ("_SkyColor", "_HorizonColor", "_Tint")
    std::shared_ptr<Material> waterMaterial;  // "_WaterColor", "_WaterShallowColor", "_Depth"
    std::shared_ptr<Material> floorMaterial;  // "_Color" tints the sea floor
    std::shared_ptr<Material> deepLayerMaterial;  // the deep water over the floor, in the deep colour
    Camera* camera = nullptr;                 // cleared to the fog colour
    GameAttribute* sizeAttribute = nullptr;
    std::vector<WorldStyle> worlds;           // their colours, by size level
    IncrementalValue depthV, fogStart, fogEnd;
    glm::vec4 bossFight{0.55f, 0.5f, 0.62f, 1}, bossFightFogColor{0.33f, 0.33f, 0.42f, 1},
        bossFightWaterColor{0.16f, 0.22f, 0.34f, 0.6f};
    float fadeSpeed = 1.5f, waterFadeSpeed = 0.8f;
    bool bBossFight = false;
    bool bSpace = false;  // the colours stay as they are

    SkyManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    // Steps the easing by `dt` seconds (Update uses the frame's time).
    void Ease(float dt);
    int SizeLevel() const;
    const WorldStyle* Style() const { return StyleForLevel(worlds, SizeLevel()); }
    glm::vec4 skyColor() const { return skyNow; }
    glm::vec4 tint() const { return tintNow; }
    glm::vec4 fogColor() const { return fogNow; }
    glm::vec4 waterColor() const { return waterNow; }

private:
    struct Look {
        glm::vec4 sky, tint, fog, water, deep, floor;
        float wave;
    };
    Look Target() const;
    void Snap();
    void Apply();
    glm::vec4 skyNow{1}, tintNow{1}, fogNow{1}, waterNow{1}, deepNow{1}, floorNow{1};
    float waveNow = 0;
    float baseFar = 0, baseNear = 0;  // the camera's planes as the scene made them
    const WorldStyle* shownStyle = nullptr;  // for the log line when the world turns
    Subscription started, ended;
};

// Rain around the shark during a boss summon, sized by the size level.
class RainControllerManager : public Component {
public:
    ParticleSystem* rainFX = nullptr;
    GameObject* rainRoot = nullptr;
    GameAttribute* sizeAtt = nullptr;
    GameObject* sharkTransform = nullptr;
    IncrementalValue rainSize{1, 0.02f};

    RainControllerManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;
    void OnBossFightStart();
    void OnBossFightEnd();
    bool raining() const;

private:
    Subscription started, ended;
};

// The sea floor under the shark and the wall far ahead of it, both sized by the size level. The
// floor's depth is the deep floor's (WaterBottomManager); this keeps its place under the shark.
class WaterBottomController : public Component {
public:
    GameObject* waterBottom = nullptr;
    GameObject* waterBottomVertical = nullptr;
    GameObject* player = nullptr;
    IncrementalValue waterBottonSizeZ, waterBottomVerticalPos, waterBottomVerticalScaleX, waterBottomVerticalScaleY;
    GameAttribute* sizeAtt = nullptr;

    WaterBottomController() { JoinBeats(Beat::AfterUpdate); }
    void Wake() override;
    void AfterUpdate() override;
};

// The water's pattern scale follows the size: the "_MainTex" tiling of the two water materials (the
// water shader's wave frequency) eases toward waterTile1/waterTile2 of the size level, so a bigger
// shark swims over longer swells. Either material may be missing.
class WaterTileMaterialController : public Component {
public:
    static constexpr float kFinestTile = 0.05f;  // a level table running below this would flatten the sea
    std::shared_ptr<Material> mat1, mat2;
    IncrementalValue waterTile1{1, -0.004f}, waterTile2{1, -0.004f};
    GameAttribute* sizeAtt = nullptr;

    WaterTileMaterialController() { JoinBeats(Beat::Update); }
    void Start() override;  // snaps to the targets (the scene has handed over its materials by then)
    void Update() override;
    // Sets both tilings on the size level's targets at once.
    void Snap();
    // Eases both tilings by clamp(dt, 0, 1) of the way (Update uses the frame's time).
    void Ease(float dt);
};

// The one keeper of the sea floor's depth: waterBottomYPos(level) down to size level 20; past it the
// deep floor sinks further by deepFloorYPos(level - 20), measured from deepFloorYPos(0) so that level
// 21 lies just below level 20 instead of jumping. Prey that sinks onto it (a trigger contact with
// "Food") leaves the world. Sits on the floor node itself, which carries the trigger.
class WaterBottomManager : public Component {
public:
    static constexpr int kDeepFromLevel = 20;
    GameObject* waterBottom = nullptr;
    IncrementalValue waterBottomYPos;  // the floor's depth by size level
    IncrementalValue deepFloorYPos;    // the further sinking past level 20
    GameAttribute* sizeAtt = nullptr;

    // How deep the floor lies at `level` (positive down).
    float FloorDepth(int level) const;
    WaterBottomManager() { JoinBeats(Beat::Update | Beat::TriggerEnter); }
    void Wake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
};
