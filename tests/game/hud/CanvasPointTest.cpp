/*
 * Checks where things appear on the HUD: world points mapped to the canvas, widget positions, the
 * chest icon's flight, upgrade effects and the levels shown after a restart. Canvas positions are
 * measured from the canvas centre with y up. The HUD scene has no camera of its own, so the tests
 * that map world points add one and run a frame before using it.
 */
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/hud/HudTestFixture.h"
#include "game/ui/CanvasPoint.h"
#include "game/ui/ChestEarnPopup.h"
#include "game/ui/MoneyEarnDrawUI.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/ui/UpgradeEffectManager.h"

namespace {
Camera* AddCamera(Scene& scene) {
    GameObject* o = scene.CreateObject("TestCamera");
    o->tag = "MainCamera";
    return o->AddComponent<Camera>();
}
}  // namespace

TEST_F(HudTest, WorldPointsLandWhereTheCameraSeesThem) {
    PopupDrawManagerUI* popups = core->popupDrawManager;
    EXPECT_EQ(popups->ToCanvas({3, 4, 5}), glm::vec2(0, 0)) << "no camera: the centre";
    Camera* camera = AddCamera(rig.scene());
    rig.Frames(1);
    const glm::vec2 size = popups->canvas->Size();
    struct Case { glm::vec2 viewport; };
    const Case cases[] = {{{0.5f, 0.5f}}, {{0.05f, 0.5f}}, {{0.9f, 0.2f}}, {{0.3f, 0.95f}}};
    for (const Case& c : cases) {
        // The reverse path: a viewport point is sent 12 units out into the world, and ToCanvas has
        // to bring it back to the same spot.
        const glm::vec3 world = camera->ViewportPointToRay(c.viewport).GetPoint(12);
        const glm::vec2 at = popups->ToCanvas(world);
        // Viewport coordinates start at a corner and canvas ones at the centre, hence the half
        // size taken off. Viewport (0.9, 0.2) lands at 0.4 of the width and -0.3 of the height.
        EXPECT_NEAR(at.x, c.viewport.x * size.x - size.x * 0.5f, 0.5f);
        EXPECT_NEAR(at.y, c.viewport.y * size.y - size.y * 0.5f, 0.5f) << "viewport y up is canvas y up";
    }
}

TEST_F(HudTest, CounterPositionIsItsCentreFromTheCanvasCentre) {
    // The coin icon's centre sits 94 px from the left and 112 px from the top of the 1080x1920 screen.
    const glm::vec2 at = CanvasPoint::OfWidget(core->popupDrawManager->canvas, core->popupDrawManager->coinsRoot);
    // Half of 1080 is 540, which gives x = -446; the 112 px count down from the top edge at 960,
    // which gives y = 848.
    EXPECT_NEAR(at.x, 94 - 540, 0.5f);
    EXPECT_NEAR(at.y, 960 - 112, 0.5f);
    rig.engine.input.screenWidth = 1080;  // the window size does not change where it is on the canvas
    rig.engine.input.screenHeight = 1920;
    const glm::vec2 again = CanvasPoint::OfWidget(core->popupDrawManager->canvas, core->popupDrawManager->coinsRoot);
    EXPECT_NEAR(again.x, at.x, 0.5f);
    EXPECT_NEAR(again.y, at.y, 0.5f);
}

TEST_F(HudTest, ChestIconStartsWhereTheChestWasEatenAndArrivesOnce) {
    Camera* camera = AddCamera(rig.scene());
    rig.Frames(1);
    int boxes = 0;
    Subscription s = ChestEarnPopup::OnChestBoxArrived.Subscribe([&] { boxes++; });
    MoneyEarnDrawUI* bursts = core->moneyEarnDrawUI;
    bursts->ShowChestBonus(camera->ViewportPointToRay({0.02f, 0.5f}).GetPoint(10));
    ASSERT_EQ(bursts->popups.size(), 1u);
    GameObject* icon = bursts->popups[0].Get();
    // Read before a frame has run, so this is the starting place. Viewport x 0.02 on a canvas 1080
    // wide is 21.6 - 540, about -518.
    EXPECT_LT(CanvasPoint::Of(icon->GetComponent<RectTransform>()).x, -480) << "from the left edge, not the centre";
    rig.Seconds(3);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(bursts->popups.empty()) << "the arrived icon leaves the list";
}

TEST_F(HudTest, ChestWithNobodyToTakeItIsLogged) {
    // Nothing subscribes to OnChestBoxArrived here, so the arrival has to leave a line in the log.
    // The capture must exist before the icon sets off.
    LogCapture log;
    core->moneyEarnDrawUI->ShowChestBonus({0, 0, 0});
    rig.Seconds(3);
    EXPECT_TRUE(log.Has("chest"));
}

TEST_F(HudTest, EachUpgradePlaysItsOwnEffect) {
    auto* effects = rig.scene().FindComponent<UpgradeEffectManager>();
    ASSERT_NE(effects, nullptr);
    struct Case { GameAttribute* a; ParticleSystem* played; };
    const Case cases[] = {{core->sizeAttribute, effects->sizeEffect},
                          {core->speedAttribute, effects->speedEffect},
                          {core->strengthAttribute, effects->strengthEffect}};
    for (const Case& c : cases) {
        // Stops the three effects before each upgrade, or the one from the previous case would
        // still be playing and look like a wrong match.
        for (ParticleSystem* p : {effects->sizeEffect, effects->speedEffect, effects->strengthEffect}) p->Stop(true);
        c.a->Lvlup();
        for (ParticleSystem* p : {effects->sizeEffect, effects->speedEffect, effects->strengthEffect})
            EXPECT_EQ(p->isPlaying(), p == c.played) << c.a->attributeName;
    }
}

TEST_F(HudTest, StoredLevelsShowAfterARestart) {
    // Written while the first scene is running; the attributes and the level take it up only when
    // the restart loads them.
    rig.store.SetInt("Speed", 7);
    rig.store.SetInt("LVL", 4);
    rig.Restart(kHudScene);
    // The restart replaces the scene, so the old core pointer must not be used after it.
    core = GameCore::instance;
    EXPECT_EQ(core->speedAttribute->currentLvl, 7);
    EXPECT_TRUE(core->speedAttribute->isLoaded);
    // Levels are stored from 0 and shown from 1, so 7 reads as 8 and 4 as 5.
    EXPECT_EQ(TextOf("SpeedLevelText"), "lvl.8");
    EXPECT_EQ(TextOf("LevelText"), "Lvl 5");
}
