/*
 * Draws small scenes and canvases with the GL renderer into an offscreen window and judges them by
 * the pixels read back and the renderer's counters. A test builds its scene with MakeScene,
 * renders and reads it with Draw, then samples single pixels with At. Window and renderer are
 * shared by the fixtures, while the engine and the pixels belong to one test. Because the GL
 * context is shared state, it is made current before each GL test, and the test that uses a second
 * context hands it back. The last tests need no GL: they cover refused PNG writes and the renderer
 * that draws nothing.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/platform/WritePng.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"

// The Mesa driver keeps caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its exact name, hence the C linkage. Each "leak:"
    // entry is matched against the function and module names in an allocation's stack, so leaks
    // that pass through these libraries are not reported.
    return "leak:libLLVM\nleak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libglapi\nleak:dri\n";
}

namespace {

constexpr int kW = 108, kH = 192;

// Channels run from 0 to 255; alpha is dropped. As ints they are printed as numbers in failure
// messages, not as characters.
struct Rgb {
    int r, g, b;
};

// One offscreen window and renderer for every suite here (making contexts is slow on llvmpipe), kept
// to exit: closing the window unloads the GL driver, whose own caches would then show as leaks.
class GlRender : public ::testing::Test {
public:
    // Called once for each suite derived from this fixture, but only the first call does any work.
    // A failed attempt leaves window set and renderer null, so later suites don't try again and
    // their tests are skipped.
    static void SetUpTestSuite() {
        if (window) return;
        // Must come before the window is opened, as SDL reads the variable when its video part
        // starts. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = new Window();
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        if (!window->Open(o)) return;
        renderer = new GlRenderer();
        // The renderer is told which kind of context it got, since desktop GL and GLES take
        // different shader dialects.
        if (!renderer->Init(&Window::GetProcAddress, window->isDesktopGl())) {
            delete renderer;
            renderer = nullptr;
        }
    }

protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies may use renderer without
        // a null check.
        if (!renderer) GTEST_SKIP() << "no GL context with the offscreen video driver on this machine";
        window->MakeCurrent();  // other tests open windows of their own
    }

    // Builds a scene around a camera at the origin looking along +z; `build` adds the rest.
    Scene& MakeScene(const std::function<void(Scene&)>& build, bool sky = true) {
        // Replaces the engine of an earlier call in the same test, so a Scene reference from that
        // call is no longer valid.
        engine = std::make_unique<Engine>();
        // Captured by value: the engine holds on to this builder, so it carries its own copies of
        // build and sky instead of references to the parameters.
        engine->RegisterScene(0, "Test", [=](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->tag = "MainCamera";
            Camera* c = cam->AddComponent<Camera>();
            c->backgroundColor = {0, 0, 0, 1};
            c->farClipPlane = 200;
            RenderSettings& rs = s.System<RenderSettings>();
            // Fog starts at 40, beyond the boxes at 8 to 20 whose exact colours are checked.
            rs.fogStartDistance = 40;
            rs.fogEndDistance = 150;
            // Without a skybox the picture falls back to the black background, which lets tests
            // expect channels of exactly 0.
            if (!sky) rs.skybox.reset();
            // Runs last, so a test can override any setting made above, as the fog test does.
            build(s);
        });
        engine->LoadScene(0);
        engine->Tick(1.0 / 60);
        return *engine->ActiveScene();
    }

    // Returns void because ASSERT_TRUE leaves the enclosing function with a plain return. That
    // ends only this helper, not the calling test.
    void Draw(Scene& scene, const DrawList2D* canvas = nullptr) {
        renderer->Render(scene, canvas, kW, kH);
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    }
    // x from the left, y from the top.
    Rgb At(int x, int y) const {
        // The pixels hold four bytes each with the bottom row first, so y is flipped. At(25, 20)
        // in a 108 by 192 picture reads row 171, at byte (171 * 108 + 25) * 4 = 73972. There is no
        // range check: x and y must lie inside the picture.
        const uint8_t* p = &pixels[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    static GameObject* AddMesh(Scene& s, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                               glm::vec3 pos) {
        GameObject* o = s.CreateObject(name);
        o->transform.SetLocalPosition(pos);
        o->AddComponent<MeshRenderer>(mesh, mat);
        return o;
    }

    // Corners go clockwise from the top left in window pixels with y down, and each uv belongs to
    // the corner of the same index. v = 0 is at the top, so a texture's first row shows uppermost.
    static Quad2D Rect(glm::vec2 tl, glm::vec2 size, glm::vec4 color) {
        Quad2D q;
        q.corners[0] = tl;
        q.corners[1] = {tl.x + size.x, tl.y};
        q.corners[2] = tl + size;
        q.corners[3] = {tl.x, tl.y + size.y};
        q.uv[0] = {0, 0};
        q.uv[1] = {1, 0};
        q.uv[2] = {1, 1};
        q.uv[3] = {0, 1};
        q.color = color;
        q.size = size;
        return q;
    }

    static inline Window* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
    // Made anew for each test, as gtest builds a fresh fixture object every time; the static
    // window and renderer above outlive it.
    std::unique_ptr<Engine> engine;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
};

// The colour sits in the mesh itself, so an unlit material with no colour set shows it at full
// strength.
const auto kRed = std::make_shared<Mesh>(Mesh::Box({2, 2, 2}, {1, 0, 0, 1}));
const auto kBlue = std::make_shared<Mesh>(Mesh::Box({2, 2, 2}, {0, 0, 1, 1}));

// Every call gives a separate material, which matters where draws are grouped by material.
std::shared_ptr<Material> Unlit() { return std::make_shared<Material>(ShaderKind::Unlit); }

TEST_F(GlRender, SceneWithSkyFogMeshesWaterAndCanvas) {
    Scene& s = MakeScene([](Scene& sc) {
        auto lit = std::make_shared<Material>(ShaderKind::Lit);
        AddMesh(sc, "Box", std::make_shared<Mesh>(Mesh::Box({2, 2, 2}, {0.9f, 0.5f, 0.2f, 1})), lit, {0, 0, 8});
        AddMesh(sc, "Ball", std::make_shared<Mesh>(Mesh::Sphere(1, 10, 6, {0.3f, 0.8f, 0.4f, 1})), lit, {3, 2, 12});
        auto water = std::make_shared<Material>(ShaderKind::Water);
        water->transparent = true;
        water->SetColor("_Color", {0.2f, 0.6f, 0.8f, 0.6f});
        AddMesh(sc, "Water", std::make_shared<Mesh>(Mesh::GridPlane(200, 200, 20, 20, {1, 1, 1, 1})), water, {0, -2, 50});
    });
    DrawList2D canvas;
    canvas.quads.push_back(Rect({10, 10}, {30, 20}, {1, 0, 1, 1}));
    Draw(s, &canvas);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    std::set<int> colours;
    // Each pixel is packed into one 24-bit number, so the set counts distinct colours.
    for (size_t i = 0; i < pixels.size(); i += 4) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "sky gradient, shaded faces and water should give many colours";
    const Rgb quad = At(25, 20);
    EXPECT_EQ(quad.r, 255);
    EXPECT_EQ(quad.g, 0);
    EXPECT_EQ(quad.b, 255);
    const Rgb box = At(kW / 2, kH / 2);
    // The box is lit, so its exact shade is left open and only a clear lead of red over blue is
    // asked for.
    EXPECT_GT(box.r, box.b + 40) << "the orange box is in the middle";
    // Sky above, water below the horizon are both there and differ.
    const Rgb top = At(kW / 2, 2), bottom = At(kW / 2, kH - 2);
    EXPECT_GT(top.b, top.r);
    EXPECT_NE(top.r * 65536 + top.g * 256 + top.b, bottom.r * 65536 + bottom.g * 256 + bottom.b);
    // Box, ball and water; the canvas quad is not counted as a mesh.
    EXPECT_EQ(renderer->stats.meshesDrawn, 3);
    WritePng(::testing::TempDir() + "render_scene.png", w, h, pixels);  // to look at after a change
}

struct PlacementCase {
    const char* what;
    glm::vec3 position;
    bool visibleInMiddle;
};

// GlRender is already a Test, so the parameter comes from WithParamInterface; TestWithParam would
// bring in a second Test base. The other table-driven fixtures below do the same.
class GlPlacement : public GlRender, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(GlPlacement, OnlyWhatIsInFrontShows) {
    const PlacementCase& c = GetParam();
    Scene& s = MakeScene([&](Scene& sc) { AddMesh(sc, "Box", kRed, Unlit(), c.position); }, false);
    Draw(s);
    const Rgb mid = At(kW / 2, kH / 2);
    if (c.visibleInMiddle) {
        EXPECT_GT(mid.r, 200) << c.what;
    } else {
        EXPECT_EQ(mid.r, 0) << c.what;
        // A missing box could also be one drawn outside the picture; the counter shows that it was
        // rejected before drawing.
        EXPECT_EQ(renderer->stats.meshesCulled, 1) << c.what;
    }
}

// The camera is at the origin looking along +z with its far plane at 200, so 260 is out of range.
// At distance 10 the picture reaches only about 3.2 units to each side, far short of 80.
INSTANTIATE_TEST_SUITE_P(Boxes, GlPlacement,
                         ::testing::Values(PlacementCase{"in front", {0, 0, 10}, true},
                                           PlacementCase{"behind", {0, 0, -10}, false},
                                           PlacementCase{"beyond the far plane", {0, 0, 260}, false},
                                           PlacementCase{"far off to the side", {80, 0, 10}, false}), CaseName());

TEST_F(GlRender, PositiveXIsOnTheRight) {
    Scene& s = MakeScene([](Scene& sc) {
        AddMesh(sc, "Right", kRed, Unlit(), {1.5f, 0, 10});
        AddMesh(sc, "Left", kBlue, Unlit(), {-1.5f, 0, 10});
    }, false);
    Draw(s);
    // At distance 10 the quarter points of the picture look at about x = ±1.6, close to the box
    // centres at ±1.5.
    const Rgb right = At(kW * 3 / 4, kH / 2), left = At(kW / 4, kH / 2);
    EXPECT_GT(right.r, 200);
    EXPECT_EQ(right.b, 0);
    EXPECT_GT(left.b, 200);
    EXPECT_EQ(left.r, 0);
}

TEST_F(GlRender, SharedMeshAndMaterialDrawInOneCall) {
    auto mat = Unlit();
    auto other = Unlit();
    auto white = std::make_shared<Mesh>(Mesh::Box({2, 2, 2}, {1, 1, 1, 1}));
    Scene& s = MakeScene([&](Scene& sc) {
        // An 8 by 5 grid with x from -4 to 3 and y from -2 to 2, which covers the middle pixel
        // sampled at the end.
        for (int i = 0; i < 40; i++) AddMesh(sc, "Crowd", white, mat, {float(i % 8) - 4, float(i / 8) - 2, 20});
        for (int i = 0; i < 5; i++) AddMesh(sc, "Other", kBlue, other, {float(i), 5, 20});
        // Its mesh and material form a third pair, but it lies behind the camera, so it must add
        // to the culled count and not to the draw calls.
        AddMesh(sc, "Hidden", kRed, mat, {0, 0, -20});
    }, false);
    Draw(s);
    // One call for the 40 white boxes and one for the 5 blue ones: 45 meshes drawn in two calls.
    EXPECT_EQ(renderer->stats.drawCalls, 2);
    EXPECT_EQ(renderer->stats.meshesDrawn, 45);
    EXPECT_EQ(renderer->stats.meshesCulled, 1);
    // The per-renderer tint reaches the picture.
    for (GameObject* o : s.FindAllWithTag("Untagged"))
        if (o->name == "Crowd") o->GetComponent<MeshRenderer>()->color = {0, 1, 0, 1};
    // Only the components' colours changed since the last draw. White times green leaves no red,
    // so a red of 0 proves the new tint was used.
    Draw(s);
    const Rgb mid = At(kW / 2, kH / 2);
    EXPECT_EQ(mid.r, 0);
    EXPECT_GT(mid.g, 200);
}

TEST_F(GlRender, TransparentMeshBlendsOverOpaque) {
    auto glass = std::make_shared<Material>(ShaderKind::Unlit);
    glass->transparent = true;
    glass->SetColor("_Color", {1, 1, 1, 0.5f});
    Scene& s = MakeScene([&](Scene& sc) {
        AddMesh(sc, "Back", kRed, Unlit(), {0, 0, 20});
        AddMesh(sc, "Glass", kBlue, glass, {0, 0, 10});
    }, false);
    Draw(s);
    const Rgb mid = At(kW / 2, kH / 2);
    // Half of blue over half of red gives 127.5 each. A second blended layer, such as the far side
    // of the glass box, would shift this to about 191 blue and 64 red.
    EXPECT_NEAR(mid.r, 128, 3);
    EXPECT_NEAR(mid.b, 128, 3);
}

struct FogCase {
    const char* what;
    bool fogOn;
    float distance;
    bool expectFogColour;
};

// The table covers a box before the fog start of 20, one past the fog end of 100, and that same
// far box with fog off. The last shows that distance alone doesn't change the colour.
class GlFog : public GlRender, public ::testing::WithParamInterface<FogCase> {};

TEST_P(GlFog, FarThingsFadeIntoTheFogColour) {
    const FogCase& c = GetParam();
    Scene& s = MakeScene([&](Scene& sc) {
        RenderSettings& rs = sc.System<RenderSettings>();
        rs.fog = c.fogOn;
        rs.fogColor = {0, 1, 0, 1};
        rs.fogStartDistance = 20;
        rs.fogEndDistance = 100;
        GameObject* o = AddMesh(sc, "Box", kRed, Unlit(), {0, 0, c.distance});
        // The scale is 2 at distance 10 and 24 at distance 120, so the box covers the middle pixel
        // in every case.
        o->transform.SetLocalScale(glm::vec3(c.distance / 5));  // the same size on screen at any distance
    }, false);
    Draw(s);
    const Rgb mid = At(kW / 2, kH / 2);
    if (c.expectFogColour) {
        // The front of the scaled box is nearer than its centre, so the limits leave room for a
        // trace of red.
        EXPECT_GT(mid.g, 240) << c.what;
        EXPECT_LT(mid.r, 15) << c.what;
    } else {
        EXPECT_GT(mid.r, 240) << c.what;
        EXPECT_LT(mid.g, 15) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, GlFog,
                         ::testing::Values(FogCase{"near, fog on", true, 10, false},
                                           FogCase{"past the fog end", true, 120, true},
                                           FogCase{"past the fog end, fog off", false, 120, false}), CaseName());

struct OrderCase {
    const char* what;
    bool nearAddedFirst;
};

class GlTransparentOrder : public GlRender, public ::testing::WithParamInterface<OrderCase> {};

// Half-transparent blue in front of half-transparent red over black: blue must be blended last.
TEST_P(GlTransparentOrder, TransparentMeshesBlendBackToFront) {
    // Drawn far first, red becomes 127.5 over black, then blue covers half: blue 127.5, red 63.75.
    // The wrong order would swap the two values. Adding the planes both ways round makes sure the
    // order of creation can't give the right answer by luck.
    auto glass = std::make_shared<Material>(ShaderKind::Unlit);
    glass->transparent = true;
    glass->SetColor("_Color", {1, 1, 1, 0.5f});
    auto nearPlane = std::make_shared<Mesh>(Mesh::Box({4, 4, 0.1f}, {0, 0, 1, 1}));
    auto farPlane = std::make_shared<Mesh>(Mesh::Box({4, 4, 0.1f}, {1, 0, 0, 1}));
    Scene& s = MakeScene([&](Scene& sc) {
        if (GetParam().nearAddedFirst) AddMesh(sc, "Near", nearPlane, glass, {0, 0, 8});
        AddMesh(sc, "Far", farPlane, glass, {0, 0, 14});
        if (!GetParam().nearAddedFirst) AddMesh(sc, "Near", nearPlane, glass, {0, 0, 8});
    }, false);
    Draw(s);
    const Rgb mid = At(kW / 2, kH / 2);
    EXPECT_NEAR(mid.b, 128, 4) << GetParam().what;
    EXPECT_NEAR(mid.r, 64, 4) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(AddOrder, GlTransparentOrder,
                         ::testing::Values(OrderCase{"near added first", true}, OrderCase{"far added first", false}), CaseName());

TEST_F(GlRender, LinesAndParticlesShow) {
    Scene& s = MakeScene([](Scene& sc) {
        LineRenderer* line = sc.CreateObject("Line")->AddComponent<LineRenderer>();
        line->points = {{-5, -3, 10}, {5, -3, 10}};
        line->startWidth = line->endWidth = 1.0f;
        line->startColor = line->endColor = {1, 1, 0, 1};
        GameObject* sparks = sc.CreateObject("Sparks");
        sparks->transform.SetLocalPosition({0, 3, 10});
        ParticleSystem* ps = sparks->AddComponent<ParticleSystem>();
        // With automatic play off and no speed or gravity, the one particle emitted below is the
        // only one and stays at the object's position.
        ps->playOnAwake = false;
        ps->startSpeed = 0;
        ps->gravity = {0, 0, 0};
        ps->startSize = 2;
        ps->startColor = ps->endColor = {0, 1, 1, 1};
        ps->Emit(1);
    }, false);
    Draw(s);
    // 60° field of view at distance 10: y = ±3 sits at about 0.26 of the half height from the middle.
    const int lineY = kH / 2 + int(3.0f / (10 * std::tan(glm::radians(30.0f))) * kH / 2);
    // The line's offset is 3 / 5.77 * 96 = 49.9, cut to 49, so lineY is 145 and its mirror image
    // about the middle is 47.
    const int sparkY = kH - lineY;
    // One unit is about 16.6 pixels here, so a sprite 2 units wide reaches 16.6 from its centre.
    // The point 14 across and 14 up is inside that square, but 19.8 from the centre and so outside
    // the circle.
    const Rgb line = At(kW / 2, lineY), spark = At(kW / 2, sparkY), spriteCorner = At(kW / 2 + 14, sparkY - 14);
    EXPECT_GT(line.r, 240);
    EXPECT_GT(line.g, 240);
    EXPECT_LT(line.b, 15);
    EXPECT_GT(spark.g, 240);
    EXPECT_GT(spark.b, 240);
    EXPECT_LT(spriteCorner.g, 15) << "particles are round, not square";
    EXPECT_EQ(renderer->stats.drawCalls, 1) << "lines and particles share one call";
}

TEST_F(GlRender, CanvasShapesAndTextures) {
    Scene& s = MakeScene([](Scene&) {}, false);
    DrawList2D canvas;
    Quad2D rounded = Rect({10, 10}, {40, 40}, {1, 1, 1, 1});
    rounded.cornerRadius = 15;
    canvas.quads.push_back(rounded);
    Quad2D pie = Rect({60, 10}, {40, 40}, {0, 1, 0, 1});
    pie.radialFill = 0.25f;  // the top-right quarter
    canvas.quads.push_back(pie);
    Texture2D alpha;
    alpha.width = 2;
    alpha.height = 1;
    alpha.channels = 1;
    alpha.pixels = {255, 0};
    Quad2D text = Rect({10, 100}, {40, 20}, {1, 1, 0, 1});
    // The quad keeps a plain pointer and is copied into the canvas with it, so the textures must
    // outlive both draws. It is also why changing picture later reaches the quad already in the
    // list.
    text.texture = &alpha;
    canvas.quads.push_back(text);
    Texture2D picture;
    picture.width = 1;
    picture.height = 2;
    picture.channels = 4;
    picture.pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red over blue
    Quad2D image = Rect({60, 100}, {40, 40}, {1, 1, 1, 1});
    image.texture = &picture;
    canvas.quads.push_back(image);
    Texture2D broken;
    broken.width = 4;
    broken.height = 4;
    broken.channels = 3;  // unsupported: drawn as a solid quad with a warning
    // 48 bytes is exactly 4 * 4 * 3, so the channel count is the only thing wrong with this
    // texture.
    broken.pixels.assign(48, 0);
    Quad2D bad = Rect({10, 150}, {20, 20}, {1, 0.5f, 0, 1});
    bad.texture = &broken;
    canvas.quads.push_back(bad);
    // Drawn in order: this one covers the image's lower half.
    canvas.quads.push_back(Rect({60, 134}, {40, 6}, {0, 1, 1, 1}));
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so the old one has to be put back before the test ends. A
    // failed assertion inside Draw returns only from Draw, so the line that restores it is still
    // reached.
    auto old = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    Draw(s, &canvas);
    Log::SetSink(old);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(At(20, 160).r, 255) << "the unusable texture's quad is drawn solid";
    // 0.5 of 255 is 127.5, stored as 128.
    EXPECT_EQ(At(20, 160).g, 128);

    EXPECT_EQ(At(30, 30).r, 255) << "rounded quad centre";
    // The corner arc has its centre at (25, 25) and a radius of 15. This pixel is about 19 away
    // and so cut off, while (30, 11) lies on the straight part of the edge.
    EXPECT_EQ(At(11, 11).r, 0) << "rounded corner is cut";
    EXPECT_EQ(At(30, 11).r, 255) << "rounded quad edge middle stays";
    EXPECT_EQ(At(90, 20).g, 255) << "radial fill covers the top-right";
    EXPECT_EQ(At(70, 40).g, 0) << "and not the bottom-left";
    EXPECT_EQ(At(90, 40).g, 0) << "nor the bottom-right";
    // The two texels meet at x = 30. Sampling near the outer ends, at 14 and 46, keeps clear of
    // the middle, where filtering may mix them.
    EXPECT_GT(At(14, 110).r, 200) << "opaque texel of the alpha texture";
    EXPECT_LT(At(46, 110).r, 40) << "clear texel of the alpha texture";
    EXPECT_GT(At(80, 104).r, 200);
    EXPECT_LT(At(80, 104).b, 60) << "the picture's top row is on top";
    EXPECT_GT(At(80, 128).b, 200);
    EXPECT_EQ(At(80, 137).g, 255) << "later quads cover earlier ones";

    // A new version is uploaded again.
    picture.pixels = {0, 255, 0, 255, 0, 255, 0, 255};
    picture.version++;
    Draw(s, &canvas);
    EXPECT_GT(At(80, 104).g, 200);
    EXPECT_LT(At(80, 104).r, 60);
}

// The desktop fallback needs its own shader dialect; draw the same box through it.
TEST_F(GlRender, DesktopGlContextDrawsWithItsOwnShaders) {
    static Window* desktop = nullptr;  // kept to exit, like the main one
    static GlRenderer* desktopRenderer = nullptr;
    if (!desktop) {
        desktop = new Window();
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        o.desktopGlFirst = true;
        // desktopGlFirst is only a preference, so a window that opened may still have another kind
        // of context; that counts as not available.
        if (desktop->Open(o) && desktop->isDesktopGl()) {
            desktopRenderer = new GlRenderer();
            if (!desktopRenderer->Init(&Window::GetProcAddress, true)) {
                delete desktopRenderer;
                desktopRenderer = nullptr;
            }
        }
    }
    if (!desktopRenderer) {
        // The attempt above may have left the new window's context current, so the shared one is
        // restored before skipping.
        window->MakeCurrent();
        GTEST_SKIP() << "no desktop GL 3.3 context here";
    }
    desktop->MakeCurrent();
    Scene& s = MakeScene([](Scene& sc) { AddMesh(sc, "Box", kRed, std::make_shared<Material>(ShaderKind::Lit), {0, 0, 10}); });
    DrawList2D canvas;
    canvas.quads.push_back(Rect({0, 0}, {20, 20}, {0, 1, 0, 1}));
    desktopRenderer->Render(s, &canvas, kW, kH);
    // The result is kept and asserted only after the shared context is back, so a failed read
    // can't leave the desktop context current.
    const bool read = desktopRenderer->ReadPixels(pixels, w, h);
    window->MakeCurrent();
    ASSERT_TRUE(read);
    const Rgb mid = At(kW / 2, kH / 2), corner = At(5, 5), top = At(kW / 2, 30);
    // A lit material shades the red, so the limit is lower than in the unlit tests.
    EXPECT_GT(mid.r, 100);
    EXPECT_LT(mid.b, 40);
    EXPECT_EQ(corner.g, 255);
    EXPECT_GT(top.b, top.r) << "the sky is drawn";
}

TEST_F(GlRender, ScreenshotSurvivesTheRoundTripToPng) {
    Scene& s = MakeScene([](Scene& sc) { AddMesh(sc, "Box", kRed, Unlit(), {0, 0, 10}); });
    DrawList2D canvas;
    canvas.quads.push_back(Rect({0, 0}, {float(kW), 8}, {0, 1, 0, 1}));
    Draw(s, &canvas);
    const std::string path = ::testing::TempDir() + "render_shot.png";
    ASSERT_TRUE(WritePng(path, w, h, pixels));
    std::ifstream f(path, std::ios::binary);
    // Enough for the 8-byte signature, the first chunk's length and type, and the width and height
    // at offsets 16 and 20.
    unsigned char head[24] = {0};
    f.read(reinterpret_cast<char*>(head), sizeof(head));
    ASSERT_EQ(f.gcount(), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; i++) EXPECT_EQ(head[i], signature[i]);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 12), 4), "IHDR");
    // PNG stores its numbers with the highest byte first: 0, 0, 0, 108 reads as 108.
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), kW);
    EXPECT_EQ(be32(20), kH);
    // Decoded, the green strip drawn at the top of the window is the top of the picture.
    int pw = 0, ph = 0, pc = 0;
    // The final 4 asks for four channels whatever the file holds, so the offsets below can count
    // four bytes per pixel.
    unsigned char* decoded = stbi_load(path.c_str(), &pw, &ph, &pc, 4);
    ASSERT_NE(decoded, nullptr);
    // Row 2 lies within the 8-pixel green strip and row ph - 3 is its counterpart at the bottom. A
    // picture saved upside down would fail both checks.
    const unsigned char* topMiddle = decoded + (2 * pw + pw / 2) * 4;
    const unsigned char* bottomMiddle = decoded + ((ph - 3) * pw + pw / 2) * 4;
    EXPECT_EQ(topMiddle[1], 255);
    EXPECT_EQ(topMiddle[0], 0);
    EXPECT_NE(bottomMiddle[1], 255);
    stbi_image_free(decoded);
}

TEST(WritePng, RejectsPixelsThatDoNotFit) {
    std::vector<std::string> errors;
    auto old = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    const std::string path = ::testing::TempDir() + "never.png";
    // A file left by an earlier run would otherwise fail the last check, that nothing was written.
    std::remove(path.c_str());
    // A 4 by 4 picture needs 64 bytes, not 10. In the next call the empty buffer does match a
    // width of 0, so the size itself must be refused. In the third the pixels fit and only the
    // path is bad.
    EXPECT_FALSE(WritePng(path, 4, 4, std::vector<uint8_t>(10)));
    EXPECT_FALSE(WritePng(path, 0, 4, {}));
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, {1, 2, 3, 4}));
    Log::SetSink(old);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST(NullRenderer, CountsFramesAndHasNoPicture) {
    Engine engine;
    engine.RegisterScene(0, "Empty", [](Scene&) {});
    engine.LoadScene(0);
    engine.Tick(1.0 / 60);
    NullRenderer r;
    DrawList2D canvas;
    // Three quads are handed over, yet the count stays 0 below: the frame is counted but its
    // canvas is not.
    canvas.quads.resize(3);
    r.Render(*engine.ActiveScene(), &canvas, 10, 10);
    r.Render(*engine.ActiveScene(), nullptr, 10, 10);
    EXPECT_EQ(r.stats.frames, 2);
    EXPECT_EQ(r.stats.quads, 0);
    // The buffer and the sizes start out non-empty, so the checks below can tell that a failed
    // read clears them.
    std::vector<uint8_t> px(5);
    int pw = 1, ph = 1;
    auto old = Log::SetSink([](LogLevel, const std::string&) {});
    EXPECT_FALSE(r.ReadPixels(px, pw, ph));
    Log::SetSink(old);
    EXPECT_TRUE(px.empty());
    EXPECT_EQ(pw, 0);
}

}  // namespace
