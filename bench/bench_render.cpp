// One frame of the ocean at phone size under the software renderer: 2,000 instanced low-poly
// meshes in fog, water, sky, a few particles, and a full canvas of HUD quads.
// SHARK_RENDER_PNG=path also saves the last frame, to look at.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/platform/WritePng.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/art/Art.h"
#include "game/art/SceneryMeshes.h"
#include "game/world/UnderwaterTerrain.h"

// In sanitizer builds: the software GL driver's worker threads are still running at exit, and the
// leak checker crashes trying to stop them; this program measures time, the tests check leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {


// The shark is assembled from primitives merged into one mesh, so it costs a single renderer. Each
// Merge takes a matrix that places the part in the body's space; the tail sits at z -1.9 and the
// eyes at z 1.25, so the nose points along +z.
std::shared_ptr<Mesh> SharkMesh() {
    const glm::vec4 back{0.36f, 0.47f, 0.6f, 1}, belly{0.92f, 0.93f, 0.95f, 1};
    Mesh body = Mesh::TaperedBody(4.5f, {0.04f, 0.3f, 0.5f, 0.58f, 0.55f, 0.45f, 0.32f, 0.2f, 0.1f, 0.04f}, 10, back, 0.85f, belly);
    Mesh shark;
    shark.Merge(body, glm::mat4(1));
    shark.Merge(Mesh::Fin(1.0f, 1.0f, -0.45f, 0.14f, back), glm::translate(glm::mat4(1), {0, 0.5f, 0.2f}));
    // The tail: an upper and a lower lobe at the thin end.
    glm::mat4 tail = glm::translate(glm::mat4(1), {0, 0, -1.9f});
    shark.Merge(Mesh::Fin(0.6f, 1.0f, -0.55f, 0.1f, back), tail);
    // The mirror is applied inside the tail's matrix, so the fin flips about its own root and the
    // lower lobe starts where the upper one does.
    shark.Merge(Mesh::Fin(0.5f, 0.6f, -0.35f, 0.1f, back), glm::scale(tail, {1, -1, 1}));
    // Turning by -100 degrees about z takes the fin's +y to about (0.98, -0.17): outward and
    // slightly down.
    const glm::mat4 side = glm::rotate(glm::translate(glm::mat4(1), {0.55f, -0.25f, 0.5f}), glm::radians(-100.0f), {0, 0, 1});
    shark.Merge(Mesh::Fin(0.7f, 0.9f, -0.4f, 0.08f, back), side);
    // Here the mirror stands on the left of the placement, so position and tilt flip together and
    // x 0.55 becomes -0.55. On the right it would flip the fin in place and leave both on one
    // side.
    shark.Merge(Mesh::Fin(0.7f, 0.9f, -0.4f, 0.08f, back), glm::scale(glm::mat4(1), {-1, 1, 1}) * side);
    shark.Merge(Mesh::Sphere(0.09f, 6, 4, {0.08f, 0.08f, 0.1f, 1}), glm::translate(glm::mat4(1), {0.42f, 0.18f, 1.25f}));
    shark.Merge(Mesh::Sphere(0.09f, 6, 4, {0.08f, 0.08f, 0.1f, 1}), glm::translate(glm::mat4(1), {-0.42f, 0.18f, 1.25f}));
    return std::make_shared<Mesh>(shark);
}

std::shared_ptr<Mesh> FishMesh(glm::vec4 color) {
    Mesh fish;
    fish.Merge(Mesh::TaperedBody(1.0f, {0.05f, 0.22f, 0.28f, 0.2f, 0.05f}, 6, color, 1.2f, color * 1.25f), glm::mat4(1));
    fish.Merge(Mesh::Fin(0.25f, 0.35f, -0.15f, 0.05f, color * 0.8f), glm::translate(glm::mat4(1), {0, 0.0f, -0.55f}));
    // Same mirror about the fin's root as on the shark's tail.
    fish.Merge(Mesh::Fin(0.25f, 0.35f, -0.15f, 0.05f, color * 0.8f),
               glm::scale(glm::translate(glm::mat4(1), {0, 0.0f, -0.55f}), {1, -1, 1}));
    return std::make_shared<Mesh>(fish);
}

// Sand, hill, trunk and crown keep their own colours within one mesh, so nine islands can share it
// with the creatures' material.
std::shared_ptr<Mesh> IslandMesh() {
    Mesh island;
    island.Merge(Mesh::Cone(6, 3, 9, {0.93f, 0.84f, 0.6f, 1}), glm::translate(glm::mat4(1), {0, 0.5f, 0}));
    island.Merge(Mesh::Cone(3.2f, 4, 7, {0.35f, 0.7f, 0.35f, 1}), glm::translate(glm::mat4(1), {0.5f, 2.8f, 0.3f}));
    island.Merge(Mesh::Cylinder(0.15f, 3, 5, {0.55f, 0.38f, 0.22f, 1}), glm::translate(glm::mat4(1), {-2, 3, -1}));
    island.Merge(Mesh::Cone(1.3f, 0.6f, 6, {0.3f, 0.65f, 0.3f, 1}), glm::translate(glm::mat4(1), {-2, 4.6f, -1}));
    return std::make_shared<Mesh>(island);
}

// The ocean world round the lane as the game lays it: banks on both sides, landmarks on the floor,
// surface tiles, the far wall, the floor's dunes, and the boss-summon rain falling.
void BuildWorld(Scene& s, const std::shared_ptr<Material>& lit) {
    // The name has to be one that Find knows, since its result is dereferenced at once. Each call
    // builds a new mesh, so every model is built once here and shared by all the objects that show
    // it.
    auto model = [](const char* name) { return std::make_shared<Mesh>(SceneryMeshes::Find(name)->build()); };
    const auto banks = model("ReefIslets"), floor = model("CoralGarden"), foam = model("ReefFoam");
    // Stations stand at z 30, 90, 150 and 210. The origin of the last is past the camera's far
    // plane of 160.
    for (int i = 0; i < 4; i++) {
        const float z = 30.0f + float(i) * 60.0f;
        for (float side : {-1.0f, 1.0f}) {
            GameObject* bank = s.CreateObject("Bank");
            bank->transform.SetLocalPosition({side * 26.0f, 0, z});
            // The bank at +26 gets half a turn, so both sides show the same face of the mesh to
            // the lane.
            bank->transform.SetLocalEulerAngles({0, side > 0 ? 180.0f : 0.0f, 0});
            bank->AddComponent<MeshRenderer>(banks, lit);
        }
        GameObject* tile = s.CreateObject("WaterTile");
        tile->transform.SetLocalPosition({0, 0, z});
        tile->transform.SetLocalScale({40, 1, 1});
        tile->AddComponent<MeshRenderer>(foam, lit);
    }
    for (int i = 0; i < 3; i++) {
        GameObject* plane = s.CreateObject("WorldPlane");
        plane->transform.SetLocalPosition({0, -30, 60.0f + float(i) * 70.0f});
        plane->AddComponent<MeshRenderer>(floor, lit);
    }
    // The dunes of the sea floor: the height field's low-poly mesh under the landmarks.
    GameObject* dunes = s.CreateObject("SeaFloorDunes");
    // The component must be added before the object is placed, because the position is worked out
    // from its terrainSize and depth.
    auto* field = dunes->AddComponent<UnderwaterTerrainGenerator>();
    dunes->transform.SetLocalPosition({-field->terrainSize * 0.5f, -30 - field->depth * 0.5f, -field->terrainSize * 0.5f});
    GameObject* rainRoot = s.CreateObject("RainRoot");
    ParticleSystem* rain = Art::MakeRain(rainRoot);
    rain->Play();
    // Sixty steps of 1/60 run one second of rain ahead, so drops are already in the air in the
    // first measured frame.
    for (int i = 0; i < 60; i++) rain->Simulate(1.0f / 60);
}

void BuildOcean(Scene& s) {
    RenderSettings& rs = s.System<RenderSettings>();
    // Fog is complete at 120, well short of the far plane at 160, so distant things fade out
    // before they are clipped. Keep that order when changing either distance.
    rs.fogStartDistance = 25;
    rs.fogEndDistance = 120;

    GameObject* camObject = s.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform.SetLocalPosition({0, 6.5f, -9});
    camObject->transform.SetLocalEulerAngles({20, 0, 0});
    Camera* cam = camObject->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 160;

    // Every opaque mesh in the scene shares this material, and the fish share four meshes, which
    // leaves the renderer few distinct pairs to instance.
    auto lit = std::make_shared<Material>(ShaderKind::Lit, "Creatures");
    GameObject* shark = s.CreateObject("Shark");
    shark->transform.SetLocalPosition({0, 0.2f, 2});
    shark->transform.SetLocalEulerAngles({0, 12, 0});
    shark->AddComponent<MeshRenderer>(SharkMesh(), lit);

    const std::shared_ptr<Mesh> fish[] = {FishMesh({1.0f, 0.62f, 0.2f, 1}), FishMesh({0.95f, 0.85f, 0.3f, 1}),
                                          FishMesh({0.5f, 0.8f, 0.95f, 1}), FishMesh({0.95f, 0.45f, 0.55f, 1})};
    auto island = IslandMesh();
    uint32_t r = 12345;
    // A linear congruential generator with a fixed seed, so the layout is the same on every run.
    // The multiplication wraps at 32 bits by design. The top 24 bits are kept, which a float holds
    // exactly, so the result is at least 0 and below 1. The first call leaves r at 87628868,
    // giving 342300 / 16777216, about 0.0204.
    auto rnd = [&] {
        r = r * 1664525u + 1013904223u;
        return float(r >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 1990; i++) {
        GameObject* o = s.CreateObject("Fish");
        // Braced lists evaluate left to right, so x, y and z take their numbers in a fixed order.
        // The first fish gets x = (0.0204 - 0.5) * 120, about -57.6. Adding or removing a call to
        // rnd moves everything placed after it and makes timings hard to compare with earlier
        // ones.
        o->transform.SetLocalPosition({(rnd() - 0.5f) * 120, -0.4f + rnd() * 0.6f, rnd() * 140 - 5});
        o->transform.SetLocalEulerAngles({0, rnd() * 360, 0});
        const float size = 0.8f + rnd() * 1.2f;
        o->transform.SetLocalScale({size, size, size});
        o->AddComponent<MeshRenderer>(fish[i % 4], lit);
    }
    for (int i = 0; i < 9; i++) {
        GameObject* o = s.CreateObject("Island");
        // Odd islands go to the right and even ones to the left, 25 to 55 units out, which keeps
        // the middle of the lane open.
        o->transform.SetLocalPosition({(i % 2 ? 1 : -1) * (25 + rnd() * 30), -0.5f, 30 + i * 14.0f});
        o->transform.SetLocalEulerAngles({0, rnd() * 360, 0});
        o->AddComponent<MeshRenderer>(island, lit);
    }

    auto water = std::make_shared<Material>(ShaderKind::Water, "Sea");
    water->transparent = true;
    water->SetColor("_Color", {0.25f, 0.75f, 0.85f, 0.55f});
    water->SetColor("_DeepColor", {0.05f, 0.35f, 0.6f, 1});
    water->SetFloat("_WaveHeight", 0.12f);
    GameObject* sea = s.CreateObject("Sea");
    sea->transform.SetLocalPosition({0, 0, 60});
    // 48 cells over 240 units make each cell 5 units wide.
    sea->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::GridPlane(240, 240, 48, 48, {1, 1, 1, 1})), water);

    BuildWorld(s, lit);

    GameObject* bubbles = s.CreateObject("Bubbles");
    bubbles->transform.SetLocalPosition({0.3f, 0.3f, 4.2f});
    ParticleSystem* ps = bubbles->AddComponent<ParticleSystem>();
    ps->emissionRate = 40;
    ps->startSpeed = 1.5f;
    ps->startSize = 0.25f;
    ps->gravity = {0, 0.5f, 0};
    ps->startColor = {1, 1, 1, 0.9f};
    ps->endColor = {0.8f, 0.95f, 1, 0};
    ps->spreadAngle = 50;
    // One second is simulated ahead; at 40 a second that allows about 40 bubbles before the first
    // frame.
    for (int i = 0; i < 30; i++) ps->Simulate(1.0f / 30);

    GameObject* wake = s.CreateObject("Wake");
    LineRenderer* line = wake->AddComponent<LineRenderer>();
    // The points run back from the shark and drift left as they go: the first is (0, 0.05, -0.3),
    // the last about (-0.81, 0.05, -3.45).
    for (int i = 0; i < 8; i++) line->points.push_back({std::sin(i * 0.5f) * 0.3f - i * 0.1f, 0.05f, -0.3f - i * 0.45f});
    line->startWidth = 0.7f;
    line->endWidth = 0.2f;
    line->startColor = {1, 1, 1, 0.45f};
    line->endColor = {1, 1, 1, 0};
}

// Corners and texture coordinates run round the box in the same order, starting at (x, y). Code
// that replaces uv must keep that order or the image turns or flips. A radius of half the height
// gives round ends, and on a square a circle.
Quad2D Box(float x, float y, float w, float h, glm::vec4 color, float radius = 0) {
    Quad2D q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.uv[0] = {0, 0};
    q.uv[1] = {1, 0};
    q.uv[2] = {1, 1};
    q.uv[3] = {0, 1};
    q.color = color;
    q.size = {w, h};
    q.cornerRadius = radius;
    return q;
}

// A HUD's worth of quads: panels, buttons, a level bar, a cooldown ring and rows of glyph-like text.
void BuildCanvas(DrawList2D& list, const Texture2D& glyphs) {
    // Clearing first lets the list be rebuilt without doubling. The code below adds 13 boxes and
    // 382 glyphs, 395 quads in all; panels are pushed before what lies on them.
    list.Clear();
    const glm::vec4 panel{0.08f, 0.18f, 0.32f, 0.75f}, gold{1.0f, 0.8f, 0.2f, 1}, white{1, 1, 1, 1};
    list.quads.push_back(Box(20, 24, 230, 56, panel, 28));
    list.quads.push_back(Box(290, 24, 230, 56, panel, 28));
    list.quads.push_back(Box(28, 30, 44, 44, gold, 22));
    list.quads.push_back(Box(298, 30, 44, 44, {0.4f, 0.9f, 0.6f, 1}, 8));
    list.quads.push_back(Box(60, 100, 420, 26, panel, 13));
    // The fill is inset 4 from its panel; 260 of the 412 units inside shows the bar about 63
    // percent full.
    list.quads.push_back(Box(64, 104, 260, 18, {0.35f, 0.85f, 1.0f, 1}, 9));
    for (int b = 0; b < 3; b++) {
        const float x = 30 + b * 170.0f;
        list.quads.push_back(Box(x, 820, 150, 110, {1, 1, 1, 0.92f}, 24));
        list.quads.push_back(Box(x + 8, 828, 134, 60, b == 1 ? glm::vec4{0.95f, 0.45f, 0.3f, 1} : glm::vec4{0.25f, 0.6f, 0.95f, 1}, 16));
    }
    Quad2D ring = Box(460, 700, 64, 64, {1, 1, 1, 0.85f}, 32);
    ring.radialFill = 0.62f;
    list.quads.push_back(ring);
    // Glyphs: cells of the atlas laid out as rows of words.
    auto text = [&](float x, float y, int count, float size, glm::vec4 color, int seed) {
        for (int i = 0; i < count; i++) {
            // 13 shares no factor with 64, so a row of up to 64 glyphs never repeats a cell. With
            // seed 1 the first glyph is cell 7 (u 0.875, v 0) and the second cell 20, column 4 of
            // row 2 (u 0.5, v 0.25).
            const int cell = (seed * 7 + i * 13) % 64;
            const float u = float(cell % 8) / 8, v = float(cell / 8) / 8;
            Quad2D q = Box(x + i * size * 0.62f, y, size * 0.6f, size, color);
            q.uv[0] = {u, v};
            q.uv[1] = {u + 0.125f, v};
            q.uv[2] = {u + 0.125f, v + 0.125f};
            q.uv[3] = {u, v + 0.125f};
            // The quad keeps only a pointer, so the atlas must outlive the list and stay where it
            // is.
            q.texture = &glyphs;
            list.quads.push_back(q);
        }
    };
    text(84, 36, 7, 32, white, 1);
    text(354, 36, 6, 32, white, 2);
    text(180, 140, 9, 28, white, 3);
    for (int b = 0; b < 3; b++) text(45 + b * 170.0f, 895, 8, 22, {0.1f, 0.2f, 0.35f, 1}, 4 + b);
    // Only row 0 is opaque. The other 13 rows have alpha 0 but are still pushed, which adds 312
    // invisible quads to the list.
    for (int row = 0; row < 14; row++) text(40, 200 + row * 30.0f, 24, 20, {1, 1, 1, 0.0f + (row == 0)}, row + 9);
}

// A stand-in font atlas: 8×8 cells of blocky one-channel glyphs.
Texture2D GlyphAtlas() {
    Texture2D t;
    t.width = t.height = 128;
    t.channels = 1;
    t.pixels.assign(128 * 128, 0);
    uint32_t r = 99;
    // Each 16-pixel cell holds 3 by 5 blocks of 3 by 2 pixels, starting 3 pixels in. Glyphs cover
    // x 3 to 11 and y 3 to 12 of their cell, and the empty border keeps neighbours from bleeding
    // in when sampled.
    for (int cell = 0; cell < 64; cell++) {
        const int cx = (cell % 8) * 16, cy = (cell / 8) * 16;
        for (int gy = 0; gy < 5; gy++)
            for (int gx = 0; gx < 3; gx++) {
                r = r * 1664525u + 1013904223u;
                // A high bit decides, as the low bits of such a generator repeat after short
                // cycles.
                if ((r >> 20) & 1)
                    for (int py = 0; py < 2; py++)
                        for (int px = 0; px < 3; px++)
                            t.pixels[size_t(cy + 3 + gy * 2 + py) * 128 + size_t(cx + 3 + gx * 3 + px)] = 255;
            }
    }
    return t;
}

// Only a camera clearing to the horizon colour: the floor under every frame's cost.
void BuildBare(Scene& s) {
    // With no skybox, the camera's background colour is what fills the frame.
    s.System<RenderSettings>().skybox = nullptr;
    GameObject* camObject = s.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>()->backgroundColor = {0.66f, 0.89f, 0.96f, 1};
}

// Window, renderer and both scenes, set up once for all the benchmarks here. The canvas points
// into glyphs of the same object, so a Stage must not be copied or moved.
struct Stage {
    Window window;
    GlRenderer renderer;
    Engine engine;
    Engine bare;
    Texture2D glyphs = GlyphAtlas();
    DrawList2D canvas;
    bool ready = false;
    Stage() {
        // SDL reads this when its video starts, so it has to be set before the window opens. The
        // final 1 overrides a value from the user's environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::SetMinimumLevel(LogLevel::Warning);
        WindowOptions o;
        // With vsync on, Swap could wait for the display and the figure would measure its refresh
        // rate.
        o.vsync = false;
        // The renderer loads its GL functions through the window, so Init runs only once Open has
        // succeeded. On failure ready stays false and the benchmarks are skipped.
        if (!window.Open(o) || !renderer.Init(&Window::GetProcAddress, window.isDesktopGl())) return;
        engine.RegisterScene(0, "Ocean", BuildOcean);
        engine.LoadScene(0);
        // This is the only tick the scene gets: the measured loop just draws, so every iteration
        // renders the same state.
        engine.Tick(1.0 / 60);
        bare.RegisterScene(0, "Bare", BuildBare);
        bare.LoadScene(0);
        bare.Tick(1.0 / 60);
        BuildCanvas(canvas, glyphs);
        ready = true;
    }
};

Stage& TheStage() {
    static Stage* stage = new Stage();  // kept to exit: the GL driver must outlive the renderer
    return *stage;
}

// The stage ready to draw and its drawable size, or null with the benchmark skipped.
Stage* ReadyStage(benchmark::State& state, int& w, int& h) {
    // The first call builds the whole stage. Callers do this before their timed loop, so set-up
    // stays out of the figures.
    Stage& st = TheStage();
    if (!st.ready) {
        state.SkipWithError("no GL context with the offscreen video driver");
        return nullptr;
    }
    st.window.DrawableSize(w, h);
    return &st;
}

// One frame each iteration: draw, wait for the driver, present.
void DrawFrames(benchmark::State& state, Stage& st, Scene& scene, const DrawList2D* canvas, int w, int h) {
    for (auto _ : state) {
        st.renderer.Render(scene, canvas, w, h);
        // GL may queue commands and return early; without this wait the loop would time little
        // more than submission.
        st.renderer.Finish();
        st.window.Swap();
    }
}

void BM_OceanFrame(benchmark::State& state) {
    int w = 0, h = 0;
    Stage* stage = ReadyStage(state, w, h);
    if (!stage) return;
    Stage& st = *stage;
    DrawFrames(state, st, *st.engine.ActiveScene(), &st.canvas, w, h);
    state.counters["drawCalls"] = st.renderer.stats.drawCalls;
    state.counters["meshes"] = st.renderer.stats.meshesDrawn;
    state.counters["culled"] = st.renderer.stats.meshesCulled;
    state.counters["quads"] = st.renderer.stats.quads;
    // The library may call this function several times while it settles on an iteration count.
    // Each call writes the same path, so the last image remains.
    if (const char* path = std::getenv("SHARK_RENDER_PNG")) {
        std::vector<uint8_t> px;
        if (st.renderer.ReadPixels(px, w, h)) WritePng(path, w, h, px);
    }
    st.window.Swap();
}
BENCHMARK(BM_OceanFrame)->Unit(benchmark::kMillisecond);

// The same size of frame with nothing in it: clear, finish and present.
void BM_BareFrame(benchmark::State& state) {
    int w = 0, h = 0;
    Stage* st = ReadyStage(state, w, h);
    if (!st) return;
    // No canvas is passed, so the HUD is left out as well; the difference from BM_OceanFrame is
    // the cost of the scene and its quads.
    DrawFrames(state, *st, *st->bare.ActiveScene(), nullptr, w, h);
    state.counters["width"] = w;
    state.counters["height"] = h;
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
