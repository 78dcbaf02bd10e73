#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/art/Art.h"
#include "game/art/ModelKit.h"
#include "game/art/ModelMeshes.h"
#include "game/art/SharkMeshes.h"
#include "game/art/SharkSwimAnimator.h"
#include "game/world/behaviours/PartLook.h"

namespace {

// Warnings logged while it lives.
struct LogCapture {
    std::vector<std::string> warnings;
    LogCapture() {
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Info) warnings.push_back(line);
        });
    }
    ~LogCapture() { Log::SetSink({}); }
};

class ArtTest : public ::testing::Test {
protected:
    Engine engine;
    Scene scene{&engine, 0, "Art"};

    // Every vertex of every renderer under `root`, in world space.
    static std::vector<glm::vec3> WorldPoints(GameObject* root) {
        std::vector<MeshRenderer*> renderers;
        root->GetComponentsInChildren(renderers, true);
        std::vector<glm::vec3> out;
        for (MeshRenderer* r : renderers) {
            const glm::mat4 m = r->transform().LocalToWorld();
            for (const Vertex& v : r->mesh->vertices) out.push_back(glm::vec3(m * glm::vec4(v.position, 1.0f)));
        }
        return out;
    }
    static glm::vec3 Extent(const std::vector<glm::vec3>& pts) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : pts) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return hi - lo;
    }
    static float Farthest(const std::vector<glm::vec3>& pts, glm::vec3 from) {
        float r = 0;
        for (const glm::vec3& p : pts) r = std::max(r, glm::length(p - from));
        return r;
    }
};

TEST_F(ArtTest, EveryModelBuildsAChildThatFillsItsSphereAtAnySize) {
    const std::vector<std::string> names = Art::ModelNames();
    ASSERT_EQ(names.size(), 24u);  // nineteen of the ocean, five of space
    GameObject* holder = scene.CreateObject("Holder");
    holder->transform.SetLocalPosition({10, 2, -5});
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Art::HasModel(name));
        for (float size : {1.0f, 3.5f}) {
            GameObject* model = Art::BuildModel(scene, holder, name, size);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->transform.parent(), holder);
            EXPECT_NE(model->GetComponent<MeshRenderer>(), nullptr);
            const std::vector<glm::vec3> pts = WorldPoints(model);
            ASSERT_FALSE(pts.empty());
            const float r = Farthest(pts, holder->transform.position());
            EXPECT_LE(r, 1.05f * size);
            EXPECT_GE(r, 0.9f * size);  // scaled to its size, not left tiny
        }
    }
    EXPECT_TRUE(holder->transform.localScale() == glm::vec3(1));  // the caller's object keeps its transform
}

// Things that travel are longer along their heading (+z) than across. The exceptions: wings (seagull,
// plane), spread flippers and oars (turtle, boat_row), and the round or still things.
TEST_F(ArtTest, TravellingModelsAreLongerAlongZThanAcross) {
    for (const char* name : {"fish_small", "fish_striped", "fish_tuna", "swimmer", "surfer",
                             "boat_fishing", "boat_speed", "boat_yacht", "ship_cargo"}) {
        const glm::vec3 e = Extent(WorldPoints(Art::BuildModel(scene, nullptr, name, 1.0f)));
        EXPECT_GT(e.z, e.x * 1.2f) << name;
    }
}

TEST_F(ArtTest, FishHeadsAreAtPlusZ) {
    // A fish's eyes (black pupils) sit in its front half.
    for (const char* name : {"fish_small", "fish_tuna", "fish_puffer"}) {
        MeshRenderer* r = Art::BuildModel(scene, nullptr, name, 1.0f)->GetComponent<MeshRenderer>();
        float pupilZ = 0;
        int count = 0;
        for (const Vertex& v : r->mesh->vertices)
            if (v.color.r < 0.15f && v.color.g < 0.15f && v.color.b < 0.2f) {
                pupilZ += v.position.z;
                count++;
            }
        ASSERT_GT(count, 0) << name;
        EXPECT_GT(pupilZ / float(count), 0.2f) << name;
    }
}

TEST_F(ArtTest, MeshesAreSharedPerSchemeAndSeedsPickColours) {
    auto mesh = [&](const char* name, uint32_t seed) {
        return Art::BuildModel(scene, nullptr, name, 2.0f, seed)->GetComponent<MeshRenderer>()->mesh;
    };
    EXPECT_EQ(mesh("fish_small", 0), mesh("fish_small", 0));
    EXPECT_EQ(mesh("boat_row", 1), mesh("boat_row", 1));
    for (const char* name : {"fish_small", "boat_row", "swimmer"}) {
        std::set<const Mesh*> distinct;
        for (uint32_t seed = 0; seed < 3; seed++) distinct.insert(mesh(name, seed).get());
        EXPECT_EQ(distinct.size(), 3u) << name;
    }
    EXPECT_EQ(mesh("turtle", 0), mesh("turtle", 7));  // one look only: any seed is the same mesh

    const auto before = mesh("buoy", 0);
    Art::ClearModelCache();
    const auto after = mesh("buoy", 0);
    EXPECT_NE(before, after);
    EXPECT_EQ(before->vertices.size(), after->vertices.size());  // rebuilt the same, not lost
}

// Prey of one model and colour scheme all show one mesh whatever their size, so the looks kept are
// exactly the catalogue's schemes however many prey, seeds and sizes the spawners use.
TEST_F(ArtTest, LooksAreKeptOncePerModelAndSchemeWhateverTheSizeOrSeed) {
    size_t schemes = 0;
    std::set<const Mesh*> looks;
    for (const ModelMeshes::Entry& e : ModelMeshes::Catalog()) {
        SCOPED_TRACE(e.name);
        schemes += size_t(std::max(1, e.schemes));
        std::set<const Mesh*> mine;
        for (uint32_t seed : {0u, 1u, 2u, 3u, 4u, 5u, 17u, 4000000001u})
            for (float size : {0.4f, 1.0f, 6.0f}) {
                GameObject* o = Art::BuildModel(scene, nullptr, e.name, size, seed);
                EXPECT_TRUE(o->transform.localScale() == glm::vec3(size));
                mine.insert(o->GetComponent<MeshRenderer>()->mesh.get());
            }
        ASSERT_LE(e.schemes, 6);  // seeds 0 to 5 above reach every scheme
        EXPECT_EQ(mine.size(), size_t(std::max(1, e.schemes)));
        looks.insert(mine.begin(), mine.end());
    }
    EXPECT_EQ(looks.size(), schemes);
}

// Fitting takes one root, of the largest squared length, and scales and boxes in one pass; every
// catalogue look must come out the very floats the longest length and a scale-then-recount give.
TEST_F(ArtTest, FittingAModelGivesTheSameBitsAsTheLongWay) {
    for (const ModelMeshes::Entry& e : ModelMeshes::Catalog())
        for (int scheme = 0; scheme < std::max(1, e.schemes); scheme++) {
            Mesh m = e.build(scheme);
            float longest = 0.0f;
            for (const Vertex& v : m.vertices) longest = std::max(longest, glm::length(v.position));
            const float r = ModelKit::FarthestVertex(m);
            ASSERT_EQ(std::memcmp(&r, &longest, sizeof(float)), 0) << e.name << " " << scheme;
            Mesh want = m;
            for (Vertex& v : want.vertices) v.position *= ModelMeshes::kFitRadius / longest;
            want.RecalculateBounds();
            ModelKit::FitSphere(m, ModelMeshes::kFitRadius);
            ASSERT_EQ(m.vertices.size(), want.vertices.size()) << e.name;
            EXPECT_EQ(std::memcmp(m.vertices.data(), want.vertices.data(), m.vertices.size() * sizeof(Vertex)), 0)
                << e.name << " " << scheme;
            EXPECT_TRUE(std::memcmp(&m.bounds, &want.bounds, sizeof(MeshBounds)) == 0) << e.name << " " << scheme;
        }
}

// A look rebuilt after the cache is cleared is the same to the last bit, and the old one is left
// whole for the renderers still showing it.
TEST_F(ArtTest, ClearedLooksRebuildTheSameAndOldOnesStayWhole) {
    for (const char* name : {"fish_striped", "boat_yacht", "island"}) {
        const auto before = Art::BuildModel(scene, nullptr, name, 1.0f, 2)->GetComponent<MeshRenderer>()->mesh;
        const std::vector<Vertex> kept = before->vertices;
        Art::ClearModelCache();
        const auto after = Art::BuildModel(scene, nullptr, name, 1.0f, 2)->GetComponent<MeshRenderer>()->mesh;
        ASSERT_NE(before, after) << name;
        ASSERT_EQ(after->vertices.size(), kept.size()) << name;
        EXPECT_EQ(std::memcmp(after->vertices.data(), kept.data(), kept.size() * sizeof(Vertex)), 0) << name;
        EXPECT_EQ(before->vertices.size(), kept.size()) << name;
        EXPECT_TRUE(after->bounds.min == before->bounds.min && after->bounds.max == before->bounds.max) << name;
    }
}

// A prey's look is built when it is first drawn, not when the prey is dressed, and then it is the very
// mesh building it at once gives; it keeps the place in the draw order of the moment it was handed out.
TEST_F(ArtTest, LooksAreBuiltWhenFirstReadAsTheSameBitsInTheSameOrder) {
    Art::ClearModelCache();
    for (const ModelMeshes::Entry& e : ModelMeshes::Catalog())
        for (int scheme = 0; scheme < std::max(1, e.schemes); scheme++) {
            SCOPED_TRACE(std::string(e.name) + " " + std::to_string(scheme));
            const Mesh madeBefore;
            const SharedMesh look =
                Art::BuildModel(scene, nullptr, e.name, 1.5f, uint32_t(scheme))->GetComponent<MeshRenderer>()->mesh;
            const Mesh madeAfter;
            ASSERT_TRUE(bool(look));
            EXPECT_FALSE(look.built());
            Mesh want = e.build(scheme);
            ModelKit::FitSphere(want, ModelMeshes::kFitRadius);
            ASSERT_EQ(look->vertices.size(), want.vertices.size());
            EXPECT_EQ(std::memcmp(look->vertices.data(), want.vertices.data(), want.vertices.size() * sizeof(Vertex)), 0);
            EXPECT_TRUE(std::memcmp(&look->bounds, &want.bounds, sizeof(MeshBounds)) == 0);
            EXPECT_LT(madeBefore.id, look->id);
            EXPECT_LT(look->id, madeAfter.id);
            // The next prey of that look shares the built mesh.
            EXPECT_EQ(Art::BuildModel(scene, nullptr, e.name, 1.0f, uint32_t(scheme))->GetComponent<MeshRenderer>()->mesh.get(),
                      look.get());
        }
}

// The plain boxes of prey parts (limbs of a limp body, a propeller) wait for their first draw too, and
// then are the very box the mesh kit makes, with their place in the draw order kept from when they
// were handed out.
TEST_F(ArtTest, PartBoxesAreBuiltWhenFirstReadAsTheSameBitsInTheSameOrder) {
    struct Case {
        glm::vec3 size;
        uint32_t rgb;
    };
    const Case cases[] = {{{0.9f, 0.08f, 0.03f}, 0x333333}, {{0.25f, 0.6f, 0.25f}, 0xF2C29B}, {{1e-3f, 2.5f, 1.0f / 3}, 0x0000FF}};
    for (const Case& c : cases) {
        const Mesh madeBefore;
        GameObject* part = PartLook::Box(scene, nullptr, "Part", c.size, c.rgb);
        const Mesh madeAfter;
        const SharedMesh look = part->GetComponent<MeshRenderer>()->mesh;
        ASSERT_TRUE(bool(look));
        EXPECT_FALSE(look.built());
        const glm::vec4 color(float((c.rgb >> 16) & 0xFF) / 255.0f, float((c.rgb >> 8) & 0xFF) / 255.0f,
                              float(c.rgb & 0xFF) / 255.0f, 1.0f);
        const Mesh want = Mesh::Box(c.size, color);
        ASSERT_EQ(look->vertices.size(), want.vertices.size());
        EXPECT_EQ(std::memcmp(look->vertices.data(), want.vertices.data(), want.vertices.size() * sizeof(Vertex)), 0);
        EXPECT_TRUE(std::memcmp(&look->bounds, &want.bounds, sizeof(MeshBounds)) == 0);
        EXPECT_LT(madeBefore.id, look->id);
        EXPECT_LT(look->id, madeAfter.id);
    }
}

// The shark's three parts come from one build made when the first of them is read, whichever it is;
// each is the very mesh of that build, in the draw order body, tail, jaw as when built at once.
TEST_F(ArtTest, SharkPartsAreBuiltTogetherWhenFirstReadAsTheSameBits) {
    auto same = [](const Mesh& got, const Mesh& want) {
        return got.vertices.size() == want.vertices.size() &&
               std::memcmp(got.vertices.data(), want.vertices.data(), want.vertices.size() * sizeof(Vertex)) == 0 &&
               std::memcmp(&got.bounds, &want.bounds, sizeof(MeshBounds)) == 0;
    };
    Art::ClearModelCache();
    for (int kind = 0; kind < Art::kSharkKinds; kind++) {
        SCOPED_TRACE(kind);
        auto* swim = Art::BuildShark(scene, nullptr, kind)->GetComponent<SharkSwimAnimator>();
        ASSERT_NE(swim, nullptr);
        const SharedMesh body = swim->body->GetComponent<MeshRenderer>()->mesh;
        const SharedMesh tail = swim->tail->GetComponent<MeshRenderer>()->mesh;
        const SharedMesh jaw = swim->jaw->GetComponent<MeshRenderer>()->mesh;
        EXPECT_FALSE(body.built() || tail.built() || jaw.built());
        const SharkParts want = SharkMeshes::Build(kind);
        // Read out of order: the tail first builds the parts for all three.
        EXPECT_TRUE(same(*tail, want.tail));
        EXPECT_TRUE(same(*jaw, want.jaw));
        EXPECT_TRUE(same(*body, want.body));
        EXPECT_LT(body->id, tail->id);
        EXPECT_LT(tail->id, jaw->id);
        // Another shark of the kind shows the same meshes.
        auto* again = Art::BuildShark(scene, nullptr, kind)->GetComponent<SharkSwimAnimator>();
        EXPECT_EQ(again->tail->GetComponent<MeshRenderer>()->mesh.get(), tail.get());
    }
}

TEST_F(ArtTest, UnknownNameOrBadSizeLogsAndStillBuilds) {
    LogCapture log;
    GameObject* o = Art::BuildModel(scene, nullptr, "kraken", 2.0f);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(Art::HasModel("kraken"));
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("kraken"), std::string::npos);
    GameObject* bad = Art::BuildModel(scene, nullptr, "buoy", -3.0f);
    EXPECT_EQ(log.warnings.size(), 2u);
    EXPECT_TRUE(bad->transform.localScale() == glm::vec3(1));
    EXPECT_EQ(Art::MakeSplash(nullptr), nullptr);
    EXPECT_EQ(log.warnings.size(), 3u);
}

TEST_F(ArtTest, EverySharkKindIsAboutTwoLongFacingZWithABeatingTail) {
    for (int kind = 0; kind < Art::kSharkKinds; kind++) {
        SCOPED_TRACE(kind);
        GameObject* shark = Art::BuildShark(scene, nullptr, kind);
        auto* swim = shark->GetComponent<SharkSwimAnimator>();
        ASSERT_NE(swim, nullptr);
        ASSERT_NE(swim->tail, nullptr);
        EXPECT_NE(swim->tail->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_NE(swim->tail, shark);
        const glm::vec3 e = Extent(WorldPoints(shark));
        EXPECT_NEAR(e.z, 2.0f, 0.25f);
        EXPECT_GT(e.z, e.x * 1.5f);
        // The snout is at +z: the front end is the farther one from the tail.
        EXPECT_LT(swim->tail->transform.position().z, 0.0f);
    }
    LogCapture log;
    EXPECT_NE(Art::BuildShark(scene, nullptr, 42), nullptr);
    EXPECT_EQ(log.warnings.size(), 1u);
}

// The summed swing of the tail over one second, at a given speed.
float TailTravel(SharkSwimAnimator& swim, float speed) {
    swim.speed = speed;
    float travel = 0;
    float last = glm::eulerAngles(swim.tail->transform.localRotation()).y;
    for (int i = 0; i < 120; i++) {
        swim.Animate(1.0f / 120.0f);
        const float now = glm::eulerAngles(swim.tail->transform.localRotation()).y;
        travel += std::fabs(now - last);
        last = now;
    }
    return travel;
}

TEST_F(ArtTest, TailBeatsFasterAtHigherSpeedAndBiteOpensTheJaw) {
    auto* swim = Art::BuildShark(scene, nullptr)->GetComponent<SharkSwimAnimator>();
    const float idle = TailTravel(*swim, 0.0f), half = TailTravel(*swim, 0.5f), fast = TailTravel(*swim, 1.0f);
    EXPECT_GT(idle, 0.1f);
    EXPECT_GT(half, idle * 1.4f);
    EXPECT_GT(fast, half * 1.2f);

    ASSERT_NE(swim->jaw, nullptr);
    swim->Bite();
    swim->Animate(swim->biteSeconds * 0.5f);
    const float open = glm::eulerAngles(swim->jaw->transform.localRotation()).x;
    EXPECT_GT(open, glm::radians(swim->jawOpenDegrees * 0.8f));
    swim->Animate(swim->biteSeconds);
    EXPECT_FALSE(swim->isBiting());
    EXPECT_NEAR(glm::eulerAngles(swim->jaw->transform.localRotation()).x, 0.0f, 1e-4f);
}

TEST_F(ArtTest, OceanHasOneMainCameraFarEnoughAndTintsFollow) {
    OceanLook look = Art::BuildOcean(scene);
    ASSERT_NE(look.camera, nullptr);
    EXPECT_EQ(scene.FindAllWithTag("MainCamera").size(), 1u);
    EXPECT_EQ(scene.FindComponents<Camera>().size(), 1u);
    EXPECT_EQ(look.cameraComponent, look.camera->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(look.cameraComponent->fieldOfView, 60.0f);
    EXPECT_GE(look.cameraComponent->farClipPlane, 600.0f);
    RenderSettings& rs = scene.System<RenderSettings>();
    EXPECT_LE(rs.fogEndDistance, look.cameraComponent->farClipPlane);
    EXPECT_GE(rs.fogEndDistance, 150.0f);

    MeshRenderer* water = look.waterPlane->GetComponent<MeshRenderer>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->material->shader, ShaderKind::Water);
    EXPECT_TRUE(water->material->transparent);
    EXPECT_GE(water->mesh->bounds.extents().x * 2, 400.0f);
    EXPECT_LT(look.seaFloor->transform.position().y, -10.0f);

    // The world's look retints the water and the floor through their own materials, never the one
    // every prey shares.
    EXPECT_EQ(Art::WaterMaterial(look), water->material);
    ASSERT_NE(Art::FloorMaterial(look), nullptr);
    EXPECT_NE(Art::FloorMaterial(look), look.farWall->GetComponent<MeshRenderer>()->material);
    EXPECT_TRUE(rs.skybox->GetColor("_HorizonColor") == rs.fogColor);
    EXPECT_TRUE(rs.skybox->HasColor("_Tint"));
}

TEST_F(ArtTest, EffectsWaitForPlayThenEmit) {
    GameObject* shark = scene.CreateObject("Shark");
    for (ParticleSystem* ps : {Art::MakeSplash(shark), Art::MakeBubbles(shark), Art::MakeCoinBlast(shark),
                               Art::MakeEatPuff(shark), Art::MakeRain(shark)}) {
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->gameObject->transform.parent(), shark);
        ps->Simulate(0.1f);
        EXPECT_EQ(ps->particleCount(), 0u);
        ps->Play();
        ps->Simulate(0.2f);
        EXPECT_GT(ps->particleCount(), 0u);
    }
}

}  // namespace
