/*
 * Checks small visual components, such as flashes, bobbing, spinning, billboards and beams,
 * against values worked out by hand. Most tests set the engine's clock directly and call Update
 * themselves, so a result depends on the chosen time and not on frame lengths. Where a component
 * reads its settings on waking, its object is kept inactive until they are filled in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/ui/effects/AutoDestroy.h"
#include "game/ui/effects/BillboardSystem.h"
#include "game/ui/effects/ImageFlash.h"
#include "game/ui/effects/LineRenderIncremental.h"
#include "game/ui/effects/LoadingRotator.h"
#include "game/ui/effects/PingPong.h"
#include "game/ui/effects/PingPongPointer.h"
#include "game/ui/effects/SizePingPong.h"
#include "game/ui/effects/TextFlash.h"

namespace {
// An empty scene to put the visuals in; the clock is set by hand before each Update.
struct VisualsRig : GameTestRig {
    // The camera carries the MainCamera tag so that the billboard test can find it through
    // Camera::Main. The single frame lets the new scene settle before a test adds objects.
    VisualsRig() {
        engine.RegisterScene(7, "visuals", [](Scene& s) {
            GameObject* cam = s.CreateObject("Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
            UiBuild::MakeCanvas(s, "Canvas");
        });
        engine.LoadScene(7);
        Frames(1);
    }
    GameObject* Make(const std::string& name) { return scene().CreateObject(name); }
    // Writes the clock without running a frame. Components driven by absolute time need only t;
    // those that turn by a speed need dt as well.
    void At(double t, float dt = 0) {
        engine.time.time = t;
        engine.time.deltaTime = dt;
    }
};
}  // namespace

// The value depends on time times speed and repeats every 2 units: 0.75 s at speed 2 gives 1.5,
// which is on the way down at 0.5. Speed 0 stays at 0 whatever the time.
TEST(SmallVisuals, PingPongRisesThenFallsOverOneUnitEach) {
    struct Case { double time; float speed; float p; };
    const Case cases[] = {{0, 1, 0},    {0.25, 1, 0.25f}, {1, 1, 1},      {1.5, 1, 0.5f}, {2, 1, 0},
                          {2.5, 1, 0.5f}, {0.25, 2, 0.5f}, {0.5, 2, 1},    {0.75, 2, 0.5f}, {1, 2, 0},
                          {3, 0.5f, 0.5f}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(PingPong::Value(c.time, c.speed), c.p, 1e-6f) << c.time << " x " << c.speed;
}

TEST(SmallVisuals, ImageFlashRunsFromItsOwnColourToTheEndAndBack) {
    VisualsRig rig;
    GameObject* o = rig.Make("Flash");
    o->SetActive(false);  // set up as a scene would, then woken
    Image* img = o->AddComponent<Image>();
    img->color = {1, 0, 0, 1};
    auto* flash = o->AddComponent<ImageFlash>();
    flash->img = img;
    flash->flashSpeed = 1;
    flash->end = {0, 0, 1, 0.5f};
    // Waking is when the flash takes its start colour from the image, so the red has to be set
    // before this.
    o->SetActive(true);
    EXPECT_EQ(flash->start, glm::vec4(1, 0, 0, 1)) << "the start is the image's own colour";
    struct Case { double time; glm::vec4 color; };
    // Halfway at 0.5 s each channel is the mean of both ends: red 0.5, blue 0.5 and alpha (1 +
    // 0.5) / 2 = 0.75.
    const Case cases[] = {{0, {1, 0, 0, 1}}, {0.5, {0.5f, 0, 0.5f, 0.75f}}, {1, {0, 0, 1, 0.5f}}, {2, {1, 0, 0, 1}}};
    for (const Case& c : cases) {
        rig.At(c.time);
        flash->Update();
        for (int i = 0; i < 4; i++) EXPECT_NEAR(img->color[i], c.color[i], 1e-5f) << "t=" << c.time << " channel " << i;
    }
}

TEST(SmallVisuals, TextFlashPulsesWhiteToGreyAndNeverFades) {
    VisualsRig rig;
    GameObject* o = rig.Make("Blink");
    Text* txt = o->AddComponent<Text>();
    // A tinted, nearly transparent colour, to show that the flash replaces all four channels
    // rather than scaling what it finds.
    txt->color = {0.2f, 0.4f, 0.6f, 0.3f};
    auto* flash = o->AddComponent<TextFlash>();
    flash->txt = txt;
    flash->flashSpeed = 1;
    struct Case { double time; float b; };
    // Brightness is 1 minus half the ping-pong value: at 1.75 s that value is 0.25, giving 0.875.
    const Case cases[] = {{0, 1}, {0.5, 0.75f}, {1, 0.5f}, {1.75, 0.875f}};
    for (const Case& c : cases) {
        rig.At(c.time);
        flash->Update();
        EXPECT_NEAR(txt->color.r, c.b, 1e-5f) << c.time;
        EXPECT_EQ(txt->color.r, txt->color.g);
        EXPECT_EQ(txt->color.g, txt->color.b);
        EXPECT_EQ(txt->color.a, 1.0f) << "fully opaque at " << c.time;
    }
}

TEST(SmallVisuals, PointerBobsHalfDownAndBackOncePerSecondAtSpeedTwoWhileSpinning) {
    VisualsRig rig;
    GameObject* o = rig.Make("Pointer");
    o->transform.SetLocalPosition({1, 2, 3});
    auto* p = o->AddComponent<PingPongPointer>();
    p->moveSpeed = 2;
    p->rotateSpeed = 90;
    // The first frame fixes the low point, half a unit under the place where the pointer was put.
    // The position must therefore be set before it.
    rig.Frames(1);
    EXPECT_EQ(p->newPos, glm::vec3(1, 1.5f, 3));
    const glm::quat start = o->transform.localRotation();
    struct Case { double time; float y; };
    // At speed 2 the way down takes half a second: at 0.25 s the value is 0.5, so y = 2 - 0.5 *
    // 0.5 = 1.75.
    const Case cases[] = {{0.25, 1.75f}, {0.5, 1.5f}, {0.75, 1.75f}, {1.0, 2.0f}};
    for (const Case& c : cases) {
        rig.At(c.time, 0.25f);
        p->Update();
        EXPECT_NEAR(o->transform.localPosition().y, c.y, 1e-5f) << c.time;
        EXPECT_FLOAT_EQ(o->transform.localPosition().x, 1);
    }
    // Four quarter-second steps at 90 degrees a second: a quarter turn about its own z axis.
    const glm::quat turned = glm::inverse(start) * o->transform.localRotation();
    // The turn is taken relative to the rotation read after the first frame, so what that frame
    // added does not count. The axis check ignores the sign, because only the axis matters here
    // and not the direction.
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(glm::axis(turned).z), 1.0f, 1e-4f);
}

TEST(SmallVisuals, SizeBreathesBetweenItsSizesAndSpinnerTurnsClockwise) {
    VisualsRig rig;
    GameObject* o = rig.Make("Breath");
    o->SetActive(false);
    auto* s = o->AddComponent<SizePingPong>();
    s->pingPongSpeed = 1;
    s->startSize = {0.5f, 0.5f, 1};
    s->endSize = {2.5f, 3.5f, 1};
    o->SetActive(true);
    EXPECT_EQ(o->transform.localScale(), glm::vec3(0.5f, 0.5f, 1)) << "starts at its first size";
    // Half of the way up: x = 0.5 + 0.5 * 2 = 1.5 and y = 0.5 + 0.5 * 3 = 2. The axes grow by
    // different amounts, which would expose a single shared factor.
    rig.At(0.5);
    s->Update();
    EXPECT_NEAR(o->transform.localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(o->transform.localScale().y, 2.0f, 1e-5f);

    GameObject* spin = rig.Make("Spinner");
    auto* r = spin->AddComponent<LoadingRotator>();
    EXPECT_FLOAT_EQ(r->rotateSpeed, -200);
    rig.Frames(1);
    const float before = spin->transform.localEulerAngles().z;
    rig.At(0, 0.1f);
    r->Update();
    // Adding 360 before the remainder keeps the difference right when the angle wraps: from 10 to
    // 350 degrees gives 10 - 350 + 360 = 20. The step itself is -200 * 0.1 = -20 degrees.
    EXPECT_NEAR(std::fmod(before - spin->transform.localEulerAngles().z + 360.0f, 360.0f), 20.0f, 1e-3f)
        << "20 degrees clockwise";
}

// With the camera at z = 10 and the sign at the origin, facing it means looking along +z, and
// bInverse turns that round to -z.
TEST(SmallVisuals, BillboardFacesTheCameraAndKeepsItsTurnWithNoDirection) {
    VisualsRig rig;
    Camera* cam = Camera::Main(rig.scene());
    ASSERT_NE(cam, nullptr);
    cam->transform().SetPosition({0, 0, 10});
    GameObject* o = rig.Make("Sign");
    auto* b = o->AddComponent<BillboardSystem>();
    rig.Frames(1);
    ASSERT_EQ(b->cam, cam) << "the main camera is taken when it wakes";
    b->Update();
    EXPECT_NEAR(glm::dot(o->transform.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    b->bInverse = true;
    b->Update();
    EXPECT_NEAR(glm::dot(o->transform.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f) << "looks the way the camera looks";

    const glm::quat before = o->transform.rotation();
    // Both positions now coincide, so the direction has zero length and normalising it would give
    // NaN. The rotation must be left as it was.
    o->transform.SetPosition({0, 0, 10});  // on the camera itself
    b->Update();
    const glm::quat after = o->transform.rotation();
    for (int i = 0; i < 4; i++) {
        EXPECT_FALSE(std::isnan(after[i]));
        EXPECT_FLOAT_EQ(after[i], before[i]) << "keeps its last turn";
    }
}

TEST(SmallVisuals, AutoDestroyRemovesItsObjectAfterTheDelay) {
    VisualsRig rig;
    GameObject* o = rig.Make("Puff");
    o->AddComponent<AutoDestroy>()->delay = 0.5f;
    // The handle turns false once its object is destroyed; a plain pointer could not tell and
    // would be left dangling.
    Handle<GameObject> puff = o;
    rig.Seconds(0.4);
    EXPECT_TRUE(puff) << "still there before the delay";
    rig.Seconds(0.2);
    EXPECT_FALSE(puff);
}

// Each pair holds a base width and an addition per level, so at level 10 the start is 0.2 + 10 *
// 0.05 = 0.7 and the end 0.1 + 10 * 0.02 = 0.3.
TEST(SmallVisuals, BeamWidensByTheAddPerLevelAtEachStrengthUpgrade) {
    VisualsRig rig;
    GameObject* o = rig.Make("Beam");
    LineRenderer* line = o->AddComponent<LineRenderer>();
    auto* strength = rig.Make("Strength")->AddComponent<GameAttribute>();
    auto* beam = o->AddComponent<LineRenderIncremental>();
    beam->line = line;
    beam->strengthAttribute = strength;
    beam->startV = {0.2f, 0.05f};
    beam->endV = {0.1f, 0.02f};
    for (int level : {0, 1, 2, 10}) {
        strength->currentLvl = level;
        beam->Update();
        EXPECT_NEAR(line->startWidth, 0.2f + 0.05f * static_cast<float>(level), 1e-5f) << level;
        EXPECT_NEAR(line->endWidth, 0.1f + 0.02f * static_cast<float>(level), 1e-5f) << level;
    }
}
