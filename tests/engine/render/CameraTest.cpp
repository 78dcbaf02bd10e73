/*
 * Checks how a camera turns world points into viewport and window positions, turns those positions
 * back into rays, and picks the main camera of a scene. The mapping tests build a fresh engine
 * with one camera of known field of view and picture size, so the expected numbers can be worked
 * out by hand. World points are mapped forwards against a table, and rays are then sent through
 * viewport points and mapped back, which ties the two directions together. The choice of main
 * camera is tested in a scene of its own with two cameras.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

namespace {

// A scene with one camera; the engine runs one frame so components are live.
struct CameraScene {
    Engine engine;
    Camera* camera = nullptr;
    explicit CameraScene(glm::vec3 position = {0, 0, 0}, glm::vec3 euler = {0, 0, 0}) {
        // The builder captures the constructor's parameters by reference, so it must have run
        // before the constructor returns; loading and ticking below see to that.
        engine.RegisterScene(0, "Camera", [&](Scene& s) {
            GameObject* o = s.CreateObject("Main Camera");
            o->transform.SetLocalPosition(position);
            o->transform.SetLocalEulerAngles(euler);
            camera = o->AddComponent<Camera>();
            camera->fieldOfView = 90;
            // 200 by 100 pixels gives the aspect of 2 that the expected values rest on.
            camera->pixelWidth = 200;
            camera->pixelHeight = 100;
        });
        engine.LoadScene(0);
        engine.Tick(1.0 / 60);
    }
};

// Expected x and y run from 0 to 1 across the picture, with y upwards; z is the depth along the
// view direction in world units. At depth 10 the half width is 20, so world x = -10 gives 0.5 -
// 10/40 = 0.25.
struct ViewportCase {
    const char* what;
    glm::vec3 cameraPos, cameraEuler, world, expected;
};

class WorldToViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(WorldToViewport, MapsKnownPoints) {
    const ViewportCase& c = GetParam();
    CameraScene s(c.cameraPos, c.cameraEuler);
    ASSERT_NE(s.camera, nullptr);
    const glm::vec3 v = s.camera->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.what;
}

// 90° vertical field of view, aspect 2: at distance 10 the picture spans x ±20, y ±10.
INSTANTIATE_TEST_SUITE_P(
    Points, WorldToViewport,
    ::testing::Values(ViewportCase{"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
                      ViewportCase{"right edge", {0, 0, 0}, {0, 0, 0}, {20, 0, 10}, {1.0f, 0.5f, 10}},
                      ViewportCase{"left quarter", {0, 0, 0}, {0, 0, 0}, {-10, 0, 10}, {0.25f, 0.5f, 10}},
                      ViewportCase{"above centre", {0, 0, 0}, {0, 0, 0}, {0, 5, 10}, {0.5f, 0.75f, 10}},
                      ViewportCase{"moved camera", {3, 4, -10}, {0, 0, 0}, {3, 4, 0}, {0.5f, 0.5f, 10}},
                      ViewportCase{"turned right looks along +x", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
                      ViewportCase{"turned right sees -z on its right", {0, 0, 0}, {0, 90, 0}, {10, 0, -20}, {1.0f, 0.5f, 10}},
                      ViewportCase{"behind has negative depth", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {0.5f, 0.5f, -5}}), CaseName());

TEST(Camera, RaysGoBackThroughTheirViewportPoint) {
    CameraScene s({1, 2, 3}, {20, -30, 0});
    const glm::vec2 points[] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {0.8f, 0.2f}, {0, 0}, {1, 1}};
    for (glm::vec2 p : points) {
        const Ray ray = s.camera->ViewportPointToRay(p);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // 25 is the length along the ray, not the depth, so off the centre the depth comes out
        // smaller and only its sign is checked.
        const glm::vec3 back = s.camera->WorldToViewportPoint(ray.GetPoint(25));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_GT(back.z, 0.0f);
    }
}

TEST(Camera, ScreenPointsHaveYDownLikeTheFinger) {
    CameraScene s;
    // Top-left pixel of the window: left and up from the camera.
    const Ray topLeft = s.camera->ScreenPointToRay({0, 0});
    EXPECT_LT(topLeft.direction.x, 0.0f);
    EXPECT_GT(topLeft.direction.y, 0.0f);
    // This point is the bottom-right corner: viewport (1, 0), which is pixel (200, 100) once y is
    // flipped.
    const glm::vec3 screen = s.camera->WorldToScreenPoint({20, -10, 10});
    EXPECT_NEAR(screen.x, 200.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 100.0f, 1e-3f);
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    Engine engine;
    Camera *first = nullptr, *tagged = nullptr;
    GameObject* taggedObject = nullptr;
    engine.RegisterScene(0, "Cameras", [&](Scene& s) {
        first = s.CreateObject("A")->AddComponent<Camera>();
        taggedObject = s.CreateObject("B");
        taggedObject->tag = "MainCamera";
        tagged = taggedObject->AddComponent<Camera>();
    });
    engine.LoadScene(0);
    engine.Tick(1.0 / 60);
    Scene& scene = *engine.ActiveScene();
    EXPECT_EQ(Camera::Main(scene), tagged);
    taggedObject->SetActive(false);
    EXPECT_EQ(Camera::Main(scene), first);
    // With the tagged object inactive and the other camera disabled, no candidate is left and the
    // answer is null.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

}  // namespace
