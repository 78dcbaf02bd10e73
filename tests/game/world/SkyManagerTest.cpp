/*
 * Checks how the sky manager and the rain follow the size level, the boss fight events and the
 * space flag. Each test changes some of these inputs on the scene that SetUp builds, then runs
 * frames or calls Ease directly, and reads the outcome back from the render settings, the
 * materials and the rain. Colours move gradually, at one rate for the fog and a slower one for the
 * water, while fog distances and depth take their new values in the same step. The expected
 * numbers follow from the pairs given in SetUp, read as a base plus a growth per size level.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/GameTestRig.h"
#include "game/art/Art.h"
#include "game/core/GameAttribute.h"
#include "game/world/SkyManager.h"

namespace {
// Fills the remaining fields from the colours so that tests can predict them: the floor takes the
// fog colour, and the wave height is the water's alpha, so polarWater with alpha 0.5 expects waves
// of 0.5.
WorldStyle Look(const std::string& name, int start, glm::vec4 water, glm::vec4 sky, glm::vec4 fog) {
    WorldStyle s;
    s.worldName = name;
    s.sizeStart = start;
    s.waterColor = water;
    s.deepColor = water * 0.5f;
    s.skyColor = sky;
    s.fogColor = fog;
    s.floorColor = fog;
    s.waveHeight = water.a;
    return s;
}

// Compares each channel, alpha too, within eps, because an ease that covers a share of the
// remaining way may only come close to its target.
bool Near(glm::vec4 a, glm::vec4 b, float eps = 1e-3f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps && std::abs(a.a - b.a) < eps;
}

// The real ocean pieces with a size attribute, the sky manager and the rain, on a hand-built scene.
class SkyManagerTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameAttribute* size = nullptr;
    SkyManager* sky = nullptr;
    RainControllerManager* rain = nullptr;
    GameObject* shark = nullptr;
    const glm::vec4 reefWater{0.1f, 0.7f, 0.8f, 0.4f}, reefSky{0.2f, 0.6f, 0.9f, 1}, reefFog{0.7f, 0.9f, 0.95f, 1};
    const glm::vec4 polarWater{0.3f, 0.6f, 0.7f, 0.5f}, polarSky{0.5f, 0.7f, 0.9f, 1}, polarFog{0.9f, 0.95f, 1, 1};

    void SetUp() override {
        rig.engine.RegisterScene(9, "sky", [this](Scene& s) {
            OceanLook ocean = Art::BuildOcean(s);
            shark = s.CreateObject("Shark");
            size = s.CreateObject("Size")->AddComponent<GameAttribute>();
            size->attributeName = "Size";
            GameObject* root = s.CreateObject("World");
            sky = root->AddComponent<SkyManager>();
            sky->sky = s.System<RenderSettings>().skybox;
            sky->waterMaterial = Art::WaterMaterial(ocean);
            sky->floorMaterial = Art::FloorMaterial(ocean);
            sky->camera = ocean.cameraComponent;
            sky->sizeAttribute = size;
            // Tests ask for Polar with level 51, just above its start of 50; level 48 still gives
            // Reef.
            sky->worlds = {Look("Reef", 0, reefWater, reefSky, reefFog), Look("Polar", 50, polarWater, polarSky, polarFog)};
            // Depth is 20 + 10 * level with a cap of 500: level 2 gives 40, level 3 gives 50 and
            // level 48 lands exactly on 500.
            sky->depthV = {20, 10};
            sky->fogStart = {70, 1};
            sky->fogEnd = {230, 2};
            // Rates are per second: with frames of 1/120 s the fog covers 2/120 = 1/60 of the way
            // in a frame, the water 0.5/120 = 1/240.
            sky->fadeSpeed = 2;
            sky->waterFadeSpeed = 0.5f;
            rain = root->AddComponent<RainControllerManager>();
            rain->rainRoot = s.CreateObject("RainRoot");
            rain->rainFX = Art::MakeRain(rain->rainRoot);
            rain->sizeAtt = size;
            rain->sharkTransform = shark;
            rain->rainSize = {1, 0.1f};
        });
        rig.engine.LoadScene(9);
        rig.Frames(1);
    }
    RenderSettings& rs() { return rig.scene().System<RenderSettings>(); }
    glm::vec4 Water() { return sky->waterMaterial->GetColor("_WaterShallowColor"); }
};
}  // namespace

TEST_F(SkyManagerTest, TheLookEasesToTheNewStyleAndArrives) {
    EXPECT_TRUE(Near(rs().fogColor, reefFog));
    EXPECT_TRUE(Near(Water(), reefWater));
    size->currentLvl = 51;
    rig.Frames(1);
    // One frame moves each colour by its own rate's share of the way, no more.
    const float dt = 1.0f / 120.0f;
    EXPECT_TRUE(Near(rs().fogColor, reefFog + (polarFog - reefFog) * (2 * dt)));
    EXPECT_TRUE(Near(Water(), reefWater + (polarWater - reefWater) * (0.5f * dt)));
    EXPECT_FALSE(Near(rs().fogColor, polarFog));
    // The slow water sets this wait: after 2400 frames about (239/240)^2400 = 0.00005 of the
    // difference is left, well inside eps.
    rig.Seconds(20);
    EXPECT_TRUE(Near(rs().fogColor, polarFog));
    EXPECT_TRUE(Near(sky->sky->GetColor("_SkyColor"), polarSky));
    EXPECT_TRUE(Near(sky->sky->GetColor("_HorizonColor"), polarFog));
    EXPECT_TRUE(Near(sky->camera->backgroundColor, polarFog));
    EXPECT_TRUE(Near(Water(), polarWater));
    EXPECT_TRUE(Near(sky->floorMaterial->GetColor("_Color"), polarFog));
    EXPECT_NEAR(sky->waterMaterial->GetFloat("_WaveHeight"), polarWater.a, 1e-3f);
    // Fog distances follow the size level at once, and the fog closes inside the camera's reach.
    EXPECT_FLOAT_EQ(rs().fogStartDistance, 121.0f);
    // At level 51 the start is 70 + 51 = 121 and the end 230 + 2 * 51 = 332.
    EXPECT_FLOAT_EQ(rs().fogEndDistance, 332.0f);
    // By the plain formula the end would now be 230 + 2 * 1000 = 2230, so this level exercises the
    // limit set by the far clip plane.
    size->currentLvl = 1000;
    rig.Frames(1);
    EXPECT_LT(rs().fogEndDistance, sky->camera->farClipPlane);
    EXPECT_LT(rs().fogStartDistance, rs().fogEndDistance);
    size->currentLvl = 51;
    // A step long enough for the rate reaches the target in one go.
    size->currentLvl = 0;
    // One second gives the fog a share of 2, which has to stop at the whole way. The water's share
    // would be only 0.5, so just the fog is compared.
    sky->Ease(1.0f);
    EXPECT_TRUE(Near(rs().fogColor, reefFog));
}

TEST_F(SkyManagerTest, LevelsBeyondTheTablesUseTheLastEntryAndDepthIsCapped) {
    const struct { int level; float depth; glm::vec4 fog; } cases[] = {
        {0, 20, reefFog}, {48, 500, reefFog}, {1000, 500, polarFog}, {2000000, 500, polarFog}};
    for (const auto& c : cases) {
        size->currentLvl = c.level;
        sky->Ease(1.0f);
        EXPECT_FLOAT_EQ(sky->waterMaterial->GetFloat("_Depth"), c.depth) << c.level;
        EXPECT_TRUE(Near(rs().fogColor, c.fog)) << c.level;
    }
    size->currentLvl = 3;
    sky->Ease(1.0f);
    EXPECT_FLOAT_EQ(sky->waterMaterial->GetFloat("_Depth"), 50.0f);
}

TEST_F(SkyManagerTest, BossSummonTurnsTheLookAndBringsRainThenBothGoBack) {
    BossWeather& weather = rig.scene().System<BossWeather>();
    EXPECT_FALSE(rain->raining());
    weather.OnPlayerStartedBossFight.Invoke();
    EXPECT_TRUE(sky->bBossFight);
    // Both flags turn inside Invoke, before another frame has run; only the colours and the drops
    // need time.
    EXPECT_TRUE(rain->raining());
    rig.Seconds(10);
    EXPECT_TRUE(Near(rs().fogColor, sky->bossFightFogColor));
    EXPECT_TRUE(Near(sky->sky->GetColor("_Tint"), sky->bossFight));
    EXPECT_TRUE(Near(sky->waterColor(), sky->bossFightWaterColor));
    EXPECT_GT(rain->rainFX->particleCount(), 100u);
    // The rain follows the shark and spreads with its size.
    shark->transform.SetPosition({5, -2, 300});
    size->currentLvl = 10;
    rig.Frames(1);
    // The root takes the shark's z but stays at height 0, although the shark swims at -2.
    EXPECT_FLOAT_EQ(rain->rainRoot->transform.position().z, 300.0f);
    EXPECT_FLOAT_EQ(rain->rainRoot->transform.position().y, 0.0f);
    // The scale is 1 + 0.1 * 10 = 2.
    EXPECT_FLOAT_EQ(rain->rainRoot->transform.localScale().x, 2.0f);

    weather.OnPlayerLoseBossFight.Invoke();
    EXPECT_FALSE(sky->bBossFight);
    EXPECT_FALSE(rain->raining());
    // Rain stops being emitted at once, but drops in the air live on, so the wait covers their
    // fall as well as the fade.
    rig.Seconds(30);
    EXPECT_TRUE(Near(rs().fogColor, reefFog));
    EXPECT_TRUE(Near(sky->sky->GetColor("_Tint"), glm::vec4(1)));
    EXPECT_TRUE(Near(Water(), reefWater));
    EXPECT_EQ(rain->rainFX->particleCount(), 0u) << "the last drops have fallen";
}

TEST_F(SkyManagerTest, SpaceFreezesTheColoursButNotTheDepth) {
    size->currentLvl = 51;
    // A quarter of a second leaves the fog about 40% of the way to Polar, so a fade that kept
    // running would show in the exact comparisons below.
    rig.Frames(30);
    sky->bSpace = true;
    const glm::vec4 fog = rs().fogColor, water = Water();
    rig.Seconds(5);
    EXPECT_TRUE(fog == rs().fogColor);
    EXPECT_TRUE(water == Water());
    size->currentLvl = 2;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(sky->waterMaterial->GetFloat("_Depth"), 40.0f);
}
