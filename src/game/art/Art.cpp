/*
 * Builds what the scene shows: catalogue models, scenery, the shark, the ocean and the particle
 * effects. Meshes sit in two caches that live as long as the program, one keyed by name and one by
 * catalogue slot, and they hold deferred builders, so making an object does not yet make its
 * vertices. The build functions find or add the mesh, hang it on a new object and fall back to a
 * marker or the classic shark when the request is unknown. Effects all start from one idle setup
 * that each maker then adjusts.
 */
#include "game/art/Art.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/art/ModelKit.h"
#include "game/art/ModelMeshes.h"
#include "game/art/SceneryMeshes.h"
#include "game/art/SharkMeshes.h"
#include "game/art/SharkSwimAnimator.h"

using namespace ModelKit;

namespace Art {
namespace {

// The one-off meshes (sharks, water, floor, the marker) by name.
std::unordered_map<std::string, SharedMesh>& MeshCache() {
    static std::unordered_map<std::string, SharedMesh> cache;
    return cache;
}

// Every catalogue model is built once per colour scheme and shared by all the renderers that show it:
// one slot per (model, scheme), so the table never holds more than the catalogue's looks. The size is
// the object's scale, not part of the mesh. Nothing writes to a mesh once it is here. Only drawing
// reads a look's vertices, so each is built when first drawn, not when the first prey wears it.
struct ModelLooks {
    std::vector<size_t> first;       // slot of each catalogue entry's scheme 0
    std::vector<SharedMesh> slots;   // empty until that look is first asked for
    ModelLooks() {
        // A running total gives each entry its first slot. Entries with 3, 1 and 4 schemes start
        // at 0, 3 and 4, and the table gets 8 slots. An entry that states 0 schemes still gets
        // one.
        size_t n = 0;
        for (const ModelMeshes::Entry& e : ModelMeshes::Catalog()) {
            first.push_back(n);
            n += size_t(std::max(1, e.schemes));
        }
        slots.resize(n);
    }
};
ModelLooks& Looks() {
    static ModelLooks looks;
    return looks;
}

// One material for all the models, so a colour set on it would show on every object that wears it.
// Pieces that need their own tint, such as the water and the sea floor, get a separate material.
std::shared_ptr<Material> SharedLit() {
    static const std::shared_ptr<Material> lit = std::make_shared<Material>(ShaderKind::Lit, "ArtLit");
    return lit;
}

// A one-off mesh by name, built when first drawn.
SharedMesh Cached(const std::string& key, Mesh (*build)()) {
    // The key alone decides: a second call with the same key returns the first mesh and ignores
    // its own `build`. Two different meshes must therefore never share a key.
    auto& cache = MeshCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    SharedMesh mesh = SharedMesh::Later(build);
    cache.emplace(key, mesh);
    return mesh;
}

GameObject* WithMesh(Scene& scene, GameObject* parent, const std::string& name, SharedMesh mesh) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<MeshRenderer>(std::move(mesh), SharedLit());
    return o;
}

}  // namespace

void ClearModelCache() {
    MeshCache().clear();
    // The slots are emptied but the table keeps its length, because the offsets in `first` are
    // worked out only once.
    for (SharedMesh& slot : Looks().slots) slot = nullptr;
}

bool HasModel(const std::string& name) { return ModelMeshes::Find(name) != nullptr; }

std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    for (const ModelMeshes::Entry& e : ModelMeshes::Catalog()) names.push_back(e.name);
    return names;
}

GameObject* BuildModel(Scene& scene, GameObject* parent, const std::string& name, float size, uint32_t colorSeed) {
    // Written as "not greater than zero" so that NaN is caught along with zero and negative sizes;
    // the second test catches infinity.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Warning("Art: model '%s' asked for size %g; using 1", name.c_str(), double(size));
        size = 1.0f;
    }
    const ModelMeshes::Entry* entry = ModelMeshes::Find(name);
    SharedMesh mesh;
    if (entry) {
        // Any seed is valid: with 3 schemes, seed 7 gives scheme 1. The max keeps the divisor from
        // being 0.
        const int scheme = int(colorSeed % uint32_t(std::max(1, entry->schemes)));
        ModelLooks& looks = Looks();
        // Taken by reference, so the assignment below fills the table itself. With entries of 3, 1
        // and 4 schemes, scheme 1 of the third entry is slot 4 + 1 = 5.
        SharedMesh& slot = looks.slots[looks.first[ModelMeshes::IndexOf(*entry)] + size_t(scheme)];
        if (!slot)
            slot = SharedMesh::Later([entry, scheme] {
                // Runs later, through the stored entry pointer, so catalogue entries must stay in
                // place until then. The fit to a common radius is what lets the object's scale set
                // the model's size.
                Mesh m = entry->build(scheme);
                FitSphere(m, ModelMeshes::kFitRadius);
                return m;
            });
        mesh = slot;
    } else {
        Log::Warning("Art: no model named '%s'; showing a marker sphere", name.c_str());
        // Shares its key with the marker in BuildScenery, so whichever asks first supplies the
        // mesh for both; the two builders must stay alike.
        mesh = Cached("#marker", [] { return Mesh::Sphere(ModelMeshes::kFitRadius, 10, 6, Hex(0xFF3BD4)); });
    }
    GameObject* o = WithMesh(scene, parent, name, std::move(mesh));
    o->transform.SetLocalScale(glm::vec3(size));
    return o;
}

GameObject* BuildScenery(Scene& scene, GameObject* parent, const std::string& name) {
    const SceneryMeshes::Entry* entry = SceneryMeshes::Find(name);
    if (!entry) {
        Log::Warning("Art: no scenery named '%s'; showing a marker sphere", name.c_str());
        return WithMesh(scene, parent, name, Cached("#marker", [] { return Mesh::Sphere(ModelMeshes::kFitRadius, 10, 6, Hex(0xFF3BD4)); }));
    }
    // The prefix keeps a scenery name from meeting other keys such as "#water". No fit or scale is
    // applied, unlike in BuildModel.
    return WithMesh(scene, parent, name, Cached("#scenery" + name, entry->build));
}

GameObject* BuildShark(Scene& scene, GameObject* parent, int sharkKind) {
    if (sharkKind < 0 || sharkKind >= kSharkKinds) {
        Log::Warning("Art: no shark kind %d; using the classic shark", sharkKind);
        sharkKind = 0;
    }
    const std::string key = "#shark" + std::to_string(sharkKind);
    auto& cache = MeshCache();
    // The three parts are added together and cleared together, so finding the body is enough to
    // know that the other two are there.
    if (!cache.count(key + "body")) {
        // One build makes all three parts: the first of them drawn builds it and each takes its own.
        auto parts = std::make_shared<std::optional<SharkParts>>();
        // Each stored builder holds its own copy of the shared pointer, so the parts outlive this
        // function until the last builder is gone. A builder moves its mesh out, so it can deliver
        // that mesh only once; the other two members are left untouched for their own builders.
        auto part = [&parts, sharkKind](Mesh SharkParts::*which) {
            return SharedMesh::Later([parts, sharkKind, which] {
                if (!*parts) *parts = SharkMeshes::Build(sharkKind);
                return std::move((**parts).*which);
            });
        };
        cache[key + "body"] = part(&SharkParts::body);
        cache[key + "tail"] = part(&SharkParts::tail);
        cache[key + "jaw"] = part(&SharkParts::jaw);
    }
    GameObject* root = scene.CreateObject("Shark", parent);
    GameObject* body = WithMesh(scene, root, "SharkBody", cache[key + "body"]);
    // Tail and jaw are children of the body, so they follow its movement. Their objects sit at the
    // tail root and the jaw hinge, which makes those the points they turn about.
    GameObject* tail = WithMesh(scene, body, "SharkTail", cache[key + "tail"]);
    tail->transform.SetLocalPosition({0, 0, SharkMeshes::kTailRootZ});
    GameObject* jaw = WithMesh(scene, body, "SharkJaw", cache[key + "jaw"]);
    jaw->transform.SetLocalPosition({0, SharkMeshes::kJawHingeY, SharkMeshes::kJawHingeZ});
    auto* swim = root->AddComponent<SharkSwimAnimator>();
    swim->body = body;
    swim->tail = tail;
    swim->jaw = jaw;
    return root;
}

// Sets up the camera, the render settings and the three big surfaces, then applies the colours
// last. Fog, background and the sky's horizon all take the same colour, so distant things fade
// into the sky without a visible line; change them together.
OceanLook BuildOcean(Scene& scene) {
    OceanLook look;
    const glm::vec4 horizon = Hex(0xA8E4F5), zenith = Hex(0x3D9BE9), water = Hex(0x1799D6, 0.38f);

    look.camera = scene.CreateObject("Main Camera");
    look.camera->tag = "MainCamera";
    look.cameraComponent = look.camera->AddComponent<Camera>();
    look.cameraComponent->fieldOfView = 60.0f;
    look.cameraComponent->nearClipPlane = 0.3f;
    look.cameraComponent->farClipPlane = 700.0f;
    look.cameraComponent->backgroundColor = horizon;
    // Behind and above the shark, looking ahead of it; the game's camera rig moves it from here.
    look.camera->transform.SetLocalPosition({0, 9, -13});
    // Dropping 9 units over 22 forward tilts the view about 22 degrees below level.
    look.camera->transform.LookAt({0, 0, 9});

    RenderSettings& rs = scene.System<RenderSettings>();
    rs.fog = true;
    // The water plane reaches 320 units from its centre and the camera sees to 700, so the plane's
    // edge lies beyond the fog's end at 230.
    rs.fogStartDistance = 70.0f;
    rs.fogEndDistance = 230.0f;
    rs.ambientLight = {0.52f, 0.58f, 0.66f, 1.0f};
    rs.sunDirection = glm::normalize(glm::vec3(-0.3f, -0.9f, 0.35f));
    rs.sunColor = {1.0f, 0.95f, 0.84f, 1.0f};
    // A sky material already in the settings is kept and recoloured, so anything else holding it
    // sees the new colours too.
    if (!rs.skybox) rs.skybox = std::make_shared<Material>(ShaderKind::Sky, "Sky");
    rs.skybox->SetColor("_Tint", {1, 1, 1, 1});

    auto waterMat = std::make_shared<Material>(ShaderKind::Water, "Water");
    waterMat->transparent = true;
    waterMat->SetFloat("_WaveHeight", 0.22f);
    waterMat->SetFloat("_WaveSpeed", 1.1f);
    waterMat->SetTextureScale("_MainTex", {0.9f, 0.9f});
    look.waterPlane = scene.CreateObject("Water");
    // The mesh is shared by name while the material is new on each call, so tinting one ocean
    // leaves another alone.
    auto waterMesh = Cached("#water", [] { return Mesh::GridPlane(640, 640, 80, 80, {1, 1, 1, 1}); });
    look.waterPlane->AddComponent<MeshRenderer>(waterMesh, waterMat);

    look.seaFloor = scene.CreateObject("SeaFloor");
    look.seaFloor->transform.SetLocalPosition({0, -30, 0});
    auto floorMesh = Cached("#floor", [] {
        Mesh m = Mesh::GridPlane(640, 640, 16, 16, Hex(0xA8925F));
        // Low rocks and coral mounds on a fixed scatter, so the floor reads as gliding past far below.
        const glm::vec4 clumps[] = {Hex(0x5E6A6E), Hex(0x9E4E63), Hex(0xA0693A), Hex(0x6A5690)};
        // Room for them all at once (a sphere of s segments and 3 rings keeps 4s faces; only a hint),
        // rather than growing the big grid again and again.
        m.vertices.reserve(m.vertices.size() + 90 * 3 * 4 * 7 + 67 * 3 * 4 * 6);
        for (int i = 0; i < 90; i++) {
            // The remainders scatter the clumps in a way that is the same on every build. Clump 1
            // lands at x = 71.3 - 300 = -228.7 and z = 177.9 - 300 = -122.1, with s = 0.8 + 0.9 =
            // 1.7. Centres stay within 300 of the middle, inside the plane's 320.
            const float x = std::fmod(float(i) * 71.3f, 600.0f) - 300.0f;
            const float z = std::fmod(float(i) * 137.9f + 40.0f, 600.0f) - 300.0f;
            const float s = 0.8f + std::fmod(float(i) * 3.7f, 1.4f);
            const glm::vec4 c = clumps[i % 4];
            // Centred on the floor and flattened to 0.4, so the lower half is buried: a clump with
            // s = 1.7 rises about 0.68.
            Put(m, Mesh::Sphere(s, 7, 3, c), {x, 0, z}, {0, float(i) * 37.0f, 0}, {1.3f, 0.4f, 1});
            // Of the 90 clumps, 23 have an index divisible by 4 and stand alone, which leaves the
            // 67 small spheres counted in the reserve above. The same remainder picks the colour,
            // so the lone ones all have the first colour.
            if (i % 4 != 0)
                Put(m, Mesh::Sphere(s * 0.6f, 6, 3, Shade(c, 1.15f)), {x + s * 0.9f, 0, z + s * 0.4f}, {0, 0, 0},
                    {1, 0.7f, 1});
        }
        return m;
    });
    look.seaFloor->AddComponent<MeshRenderer>(floorMesh, std::make_shared<Material>(ShaderKind::Lit, "SeaFloor"));

    // 640 wide and one unit tall from the surface down: the floor's keeper scales it to the depth.
    look.farWall = scene.CreateObject("FarWall");
    // Shifting the plane down by half its height puts the top edge at the object's origin, so
    // scaling y stretches the wall downward and leaves the top in place.
    auto wallMesh = Cached("#farwall", [] {
        Mesh m;
        Put(m, Mesh::GridPlane(640, 1, 4, 1, Hex(0x0E3F66)), {0, -0.5f, 0}, {-90, 0, 0});  // faces the shark
        return m;
    });
    look.farWall->AddComponent<MeshRenderer>(wallMesh, SharedLit());

    rs.fogColor = horizon;
    rs.skybox->SetColor("_SkyColor", zenith);
    rs.skybox->SetColor("_HorizonColor", horizon);
    waterMat->SetColor("_Color", water);
    // Red is cut the most and blue the least, so the deep colour is both darker and bluer than the
    // surface, and it is opaque where the surface is not.
    waterMat->SetColor("_DeepColor", {water.r * 0.45f, water.g * 0.6f, water.b * 0.8f, 1.0f});
    return look;
}

namespace {
// Gives null for a null object or one without a renderer. Otherwise the result is the renderer's
// own material, so a change to it shows at once.
std::shared_ptr<Material> MaterialOf(const GameObject* o) {
    const MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
    return r ? r->material : nullptr;
}
}  // namespace

std::shared_ptr<Material> WaterMaterial(const OceanLook& look) { return MaterialOf(look.waterPlane); }
std::shared_ptr<Material> FloorMaterial(const OceanLook& look) { return MaterialOf(look.seaFloor); }

namespace {
// The child is created in the parent's scene, so a parent outside any scene is refused like a null
// one. The base setup emits nothing by itself: a maker has to add bursts, or turn on looping and a
// rate.
ParticleSystem* NewEffect(GameObject* parent, const char* name) {
    if (!parent || !parent->scene) {
        Log::Warning("Art: effect '%s' needs a parent object in a scene; none made", name);
        return nullptr;
    }
    GameObject* o = parent->scene->CreateObject(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->emissionRate = 0.0f;
    return ps;
}
}  // namespace

ParticleSystem* MakeSplash(GameObject* parent) {
    ParticleSystem* ps = NewEffect(parent, "Splash");
    if (!ps) return nullptr;
    ps->duration = 0.6f;
    ps->AddBurst(0.0f, 40);
    // A drop sent straight up at 6.5 against a gravity of 14 peaks after about 0.46 s, some 1.5
    // units up, and has faded at 0.9 s when it is almost back at its starting height.
    ps->startLifetime = 0.9f;
    ps->startSpeed = 6.5f;
    ps->startSize = 0.45f;
    ps->endSizeScale = 0.4f;
    ps->startColor = {0.95f, 0.99f, 1.0f, 0.95f};
    ps->endColor = {0.6f, 0.88f, 1.0f, 0.0f};
    ps->gravity = {0, -14.0f, 0};
    ps->spreadAngle = 40.0f;
    ps->shapeRadius = 0.6f;
    ps->maxParticles = 120;
    return ps;
}

ParticleSystem* MakeBubbles(GameObject* parent) {
    ParticleSystem* ps = NewEffect(parent, "Bubbles");
    if (!ps) return nullptr;
    ps->looping = true;
    ps->duration = 1.0f;
    // At 18 a second for 1.4 s each, about 25 bubbles are alive at once, well under the cap of 80.
    ps->emissionRate = 18.0f;
    ps->startLifetime = 1.4f;
    ps->startSpeed = 0.6f;
    ps->startSize = 0.16f;
    ps->endSizeScale = 1.6f;
    ps->startColor = {0.9f, 0.98f, 1.0f, 0.75f};
    ps->endColor = {0.8f, 0.95f, 1.0f, 0.0f};
    ps->gravity = {0, 1.8f, 0};  // bubbles rise
    ps->spreadAngle = 70.0f;
    ps->shapeRadius = 0.25f;
    ps->maxParticles = 80;
    return ps;
}

ParticleSystem* MakeCoinBlast(GameObject* parent) {
    ParticleSystem* ps = NewEffect(parent, "CoinBlast");
    if (!ps) return nullptr;
    ps->duration = 0.8f;
    ps->AddBurst(0.0f, 60);
    // The second burst comes while the first is still alive, so 90 particles show together; the
    // cap of 150 has to stay above that.
    ps->AddBurst(0.15f, 30);
    ps->startLifetime = 1.2f;
    ps->startSpeed = 8.0f;
    ps->startSize = 0.5f;
    ps->endSizeScale = 0.3f;
    ps->startColor = {1.0f, 0.86f, 0.2f, 1.0f};
    ps->endColor = {1.0f, 0.6f, 0.1f, 0.0f};
    ps->gravity = {0, -9.0f, 0};
    ps->spreadAngle = 75.0f;
    ps->shapeRadius = 0.4f;
    ps->maxParticles = 150;
    return ps;
}

ParticleSystem* MakeRain(GameObject* parent) {
    ParticleSystem* ps = NewEffect(parent, "Rain");
    if (!ps) return nullptr;
    // High over the shark, pointing down: drops leave fast and fall faster.
    ps->gameObject->transform.SetLocalPosition({0, 15, 10});
    ps->gameObject->transform.SetLocalEulerAngles({180, 0, 0});
    ps->looping = true;
    ps->duration = 1.0f;
    // 800 drops a second living 1 s keep about 800 alive, just under the cap of 900. Raise the
    // rate or the lifetime and the cap must rise too. A drop covers about 18 + 15 = 33 units in
    // its life, so from 15 up it falls well past the parent.
    ps->emissionRate = 800.0f;
    ps->startLifetime = 1.0f;
    ps->startSpeed = 18.0f;
    ps->startSize = 0.4f;
    ps->endSizeScale = 0.7f;
    ps->startColor = {0.85f, 0.9f, 1.0f, 0.75f};
    ps->endColor = {0.75f, 0.82f, 0.95f, 0.35f};
    ps->gravity = {0, -30.0f, 0};
    ps->spreadAngle = 6.0f;
    ps->shapeBox = {30, 3, 30};
    ps->maxParticles = 900;
    return ps;
}

ParticleSystem* MakeEatPuff(GameObject* parent) {
    ParticleSystem* ps = NewEffect(parent, "EatPuff");
    if (!ps) return nullptr;
    ps->duration = 0.3f;
    ps->AddBurst(0.0f, 18);
    ps->startLifetime = 0.45f;
    ps->startSpeed = 3.0f;
    // Each puff grows from 0.35 to 0.63 while it fades. One bite makes 18, so the cap of 40 has
    // room for two bites at once.
    ps->startSize = 0.35f;
    ps->endSizeScale = 1.8f;
    ps->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    ps->endColor = {1.0f, 0.75f, 0.55f, 0.0f};
    ps->gravity = {0, 0.5f, 0};
    ps->spreadAngle = 180.0f;
    ps->shapeRadius = 0.3f;
    ps->maxParticles = 40;
    return ps;
}

}  // namespace Art
