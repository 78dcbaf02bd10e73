#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

struct SlideCase {
    const char* name;
    float wallYaw;         // degrees about y
    glm::vec3 delta;
    glm::vec3 expected;    // where the mover ends
    bool wallIsTrigger;
};

class MoverSlides : public testing::TestWithParam<SlideCase> {};

// A wall whose face is 1.5 m from the mover's start, along the wall's own -x side.
TEST_P(MoverSlides, AlongAWallInsteadOfThroughIt) {
    const SlideCase& p = GetParam();
    CharacterMover* mover = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* wall = s.CreateObject("wall");
        const glm::quat turn = glm::angleAxis(glm::radians(p.wallYaw), glm::vec3(0, 1, 0));
        wall->transform.SetLocalRotation(turn);
        wall->transform.SetLocalPosition(turn * glm::vec3(2, 0, 0));
        auto* box = wall->AddComponent<BoxCollider>();
        box->SetSize({1, 6, 60});
        box->SetTrigger(p.wallIsTrigger);
        mover = s.CreateObject("diver")->AddComponent<CharacterMover>();
    });
    mover->Move(p.delta);
    const glm::vec3 at = mover->transform().position();
    for (int a = 0; a < 3; a++) EXPECT_NEAR(at[a], p.expected[a], 0.02f) << p.name << " axis " << a;
}

const float kH = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, MoverSlides,
    testing::Values(SlideCase{"straight into the wall stops at it", 0, {3, 0, 0}, {1, 0, 0}, false},
                    SlideCase{"slanted into the wall slides along", 0, {3, 0, 4}, {1, 0, 4}, false},
                    SlideCase{"one long move does not tunnel", 0, {40, 0, 0}, {1, 0, 0}, false},
                    // Turned 45 degrees: the face is the line x + z = sqrt(2) * 1.5 in the wall's frame moved by 1.
                    SlideCase{"turned wall", 45, {3 * kH, 0, -3 * kH}, {kH, 0, -kH}, false},
                    SlideCase{"turned wall slides along", 45, {7 * kH, 0, kH}, {5 * kH, 0, 3 * kH}, false},
                    SlideCase{"trigger walls do not block", 0, {3, 0, 0}, {3, 0, 0}, true},
                    SlideCase{"moving away is free", 0, {-3, 0, 2}, {-3, 0, 2}, false}));

TEST(Mover, IsGroundedWhenAFloorHoldsItUp) {
    CharacterMover* mover = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* floor = s.CreateObject("floor");
        floor->transform.SetLocalPosition({0, -1.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});  // top at y = -1
        mover = s.CreateObject("diver")->AddComponent<CharacterMover>();
    });
    mover->Move({1, 0, 0});
    EXPECT_FALSE(mover->isGrounded);
    mover->Move({0, -0.5f, 0});
    EXPECT_TRUE(mover->isGrounded);
    EXPECT_NEAR(mover->transform().position().y, 0.0f, 0.02f);  // the capsule's foot rests at y = -1
}

// The walk the mover's Move stands for, the plain way: hops of at most half the radius, each one
// taken on the transform and resolved against the solids from the mover's form made afresh.
bool PlainWalk(PhysicsWorld& world, CharacterMover& mover, const glm::vec3& delta) {
    const float stride = std::max(mover.WorldShape().radius * 0.5f, 0.01f);
    const int steps = std::clamp(int(std::ceil(glm::length(delta) / stride)), 1, 64);
    const glm::vec3 hop = delta / float(steps);
    Transform& t = mover.transform();
    bool pushedUp = false;
    for (int k = 0; k < steps; k++) {
        if (t.parent())
            t.Translate(hop);
        else
            t.SetLocalPosition(t.localPosition() + hop);
        if (world.ResolveMover(mover)) pushedUp = true;
    }
    return pushedUp;
}

// A sea floor, a wall and a solid ball the walks run along, past and into, plus a trigger that
// must not count. With the floor alone, a walk that meets a solid meets that one only.
void BuildSolids(Scene& s, bool floorOnly) {
    GameObject* floor = s.CreateObject("floor");
    floor->transform.SetLocalPosition({0, -1.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});  // top at y = -1
    GameObject* cloud = s.CreateObject("cloud");
    cloud->transform.SetLocalPosition({0, 0, 4});
    auto* trigger = cloud->AddComponent<SphereCollider>();
    trigger->SetRadius(2);
    trigger->SetTrigger(true);
    if (floorOnly) return;
    GameObject* wall = s.CreateObject("wall");
    wall->transform.SetLocalPosition({2.5f, 0, 0});
    wall->transform.SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
    wall->AddComponent<BoxCollider>()->SetSize({1, 6, 8});
    GameObject* ball = s.CreateObject("ball");
    ball->transform.SetLocalPosition({-1.2f, 0.4f, 2.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.6f);
}

struct WalkCase {
    const char* name;
    std::function<void(CharacterMover&)> setup;    // once, before the first move
    std::function<void(CharacterMover&, int)> between;  // before each move, told its number
};

// Move looks for the solids near the whole walk once and skips the resolves of hops that cannot meet
// one: that may not move the mover by a single bit away from the plain walk, over runs of moves with
// turns, scales and form changes in between.
TEST(Mover, WalksExactlyAsThePlainWayDoes) {
    const glm::vec3 moves[] = {{0.02f, 0, 0.3f},  {0.5f, 0.1f, 0.7f}, {1.3f, 0, 0.2f},  {0.7f, -0.2f, 0.4f},
                               {-0.4f, -0.6f, 0.1f}, {0, -0.3f, 0},   {-2.1f, 0.3f, 1.1f}, {-0.9f, 0.4f, 0.6f},
                               {0.3f, 0.2f, -1.7f}, {1e-4f, 0, 0},     {0, 0, 0},          {3.3f, 0.1f, 0.2f}};
    const WalkCase cases[] = {
        {"as it stands", [](CharacterMover&) {}, [](CharacterMover&, int) {}},
        {"a steering pointer's form",
         [](CharacterMover& m) {
             m.SetRadius(0.05f);
             m.SetHeight(0.1f);
         },
         [](CharacterMover&, int) {}},
        {"turned once", [](CharacterMover& m) { m.transform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); },
         [](CharacterMover&, int) {}},
        {"turned between moves", [](CharacterMover&) {},
         [](CharacterMover& m, int i) {
             if (i % 3 == 1) m.transform().SetLocalRotation(glm::angleAxis(0.3f * float(i), glm::normalize(glm::vec3(1, 2, 0))));
         }},
        {"scaled between moves", [](CharacterMover&) {},
         [](CharacterMover& m, int i) {
             if (i % 4 == 2) m.transform().SetLocalScale(glm::vec3(1.0f + 0.25f * float(i), 1, 0.8f));
         }},
        {"reformed between moves", [](CharacterMover&) {},
         [](CharacterMover& m, int i) {
             if (i % 3 == 0) m.SetRadius(0.2f + 0.05f * float(i));
             if (i % 5 == 1) m.SetHeight(1.0f + 0.1f * float(i));
             if (i == 7) m.SetCenter({0, 0.3f, 0.1f});
         }},
        {"placed between moves", [](CharacterMover&) {},
         [](CharacterMover& m, int i) {
             if (i == 5) m.transform().SetLocalPosition({-0.5f, 0.2f, 1.0f});
         }},
        {"under a turned parent",
         [](CharacterMover& m) {
             GameObject* boat = m.gameObject->scene->CreateObject("boat");
             boat->transform.SetLocalPosition({0.3f, 0.1f, -0.2f});
             boat->transform.SetLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
             m.gameObject->SetParent(boat, false);
         },
         [](CharacterMover&, int) {}},
    };
    for (const bool floorOnly : {false, true}) {
        for (const WalkCase& c : cases) {
            CharacterMover* movers[2] = {nullptr, nullptr};
            PhysicsTestScene walked([&](Scene& s) {
                BuildSolids(s, floorOnly);
                movers[0] = s.CreateObject("diver")->AddComponent<CharacterMover>();
            });
            PhysicsTestScene plain([&](Scene& s) {
                BuildSolids(s, floorOnly);
                movers[1] = s.CreateObject("diver")->AddComponent<CharacterMover>();
            });
            for (CharacterMover* m : movers) c.setup(*m);
            int grounded = 0, held = 0;
            for (int i = 0; i < int(std::size(moves)); i++) {
                for (CharacterMover* m : movers) c.between(*m, i);
                const glm::vec3 from = movers[1]->transform().localPosition();
                movers[0]->Move(moves[i]);
                const bool pushedUp = PlainWalk(plain.world(), *movers[1], moves[i]);
                const glm::vec3 a = movers[0]->transform().localPosition(), b = movers[1]->transform().localPosition();
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0)
                    << c.name << (floorOnly ? " (floor alone)" : "") << ", move " << i << ": " << a.x << " " << a.y << " "
                    << a.z << " against " << b.x << " " << b.y << " " << b.z;
                ASSERT_EQ(movers[0]->isGrounded, pushedUp) << c.name << (floorOnly ? " (floor alone)" : "") << ", move " << i;
                grounded += pushedUp;
                held += glm::length(b - from) + 1e-3f < glm::length(moves[i]);
                // Every other move a physics step between, so some walks begin on a fresh picture.
                if (i % 2) {
                    walked.Step();
                    plain.Step();
                }
            }
            // The runs did meet the solids, so the resolving paths were compared too.
            EXPECT_GT(held, 0) << c.name << (floorOnly ? " (floor alone)" : "");
            EXPECT_GT(grounded + held, 1) << c.name << (floorOnly ? " (floor alone)" : "");
        }
    }
}

// A chase: a body with a solid capsule that moves every frame to just ahead of a steering mover, a
// mouth trigger that hears prey, and prey triggers that come and go between steps.
struct Chase {
    CharacterMover* mover = nullptr;
    GameObject* shark = nullptr;
    GameObject* ball = nullptr;
    std::vector<GameObject*> prey;
    std::vector<std::string> log;
    bool dirty = false;  // colliders came or went since the world's last full picture
};

void BuildChase(Scene& s, Chase& c) {
    c.shark = s.CreateObject("shark");
    c.shark->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* body = s.CreateObject("body", c.shark);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, 0, -0.15f});
    GameObject* mouth = s.CreateObject("mouth", c.shark);
    mouth->transform.SetLocalPosition({0, 0, 0.85f});
    auto* jaws = mouth->AddComponent<SphereCollider>();
    jaws->SetTrigger(true);
    jaws->SetRadius(0.55f);
    Record(mouth, c.log, "mouth");
    GameObject* pointer = s.CreateObject("pointer");
    c.mover = pointer->AddComponent<CharacterMover>();
    c.mover->SetRadius(0.05f);
    c.mover->SetHeight(0.1f);
}

GameObject* AddPrey(Scene& s, Chase& c, const glm::vec3& at, bool trigger) {
    GameObject* o = s.CreateObject("prey" + std::to_string(c.prey.size()));
    o->transform.SetLocalPosition(at);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetTrigger(trigger);
    sphere->SetRadius(0.25f);
    c.prey.push_back(o);
    c.dirty = true;
    return o;
}

struct ChaseCase {
    const char* name;
    // What happens to the world in frame i before its first walk, and between its two walks.
    std::function<void(Scene&, Chase&, int)> before, between;
};

// A walk in a frame where colliders came or went takes the world's picture as it stands then (and the
// walks after it keep that picture until the next step): each walk must end bit for bit where it
// ends when the world is synced just before it, and each step after must push, hear and report
// exactly the same.
TEST(Mover, WalkSeesTheSolidsAsAFullSyncWould) {
    const auto nothing = [](Scene&, Chase&, int) {};
    const auto preyComes = [](Scene& s, Chase& c, int i) {
        const glm::vec3 ahead(0.3f * float(i % 3) - 0.3f, 0, 1.5f);
        if (i % 2 == 0) AddPrey(s, c, c.mover->transform().position() + ahead, true);
    };
    const ChaseCase cases[] = {
        {"prey come", preyComes, nothing},
        {"prey go",
         [](Scene& s, Chase& c, int i) {
             if (i == 0)
                 for (int k = 0; k < 8; k++) AddPrey(s, c, {0.5f * float(k), 0, 1.0f + 1.2f * float(k)}, true);
             if (i % 3 == 1) {
                 c.prey[size_t(i / 3)]->SetActive(false);
                 c.dirty = true;
             }
         },
         nothing},
        {"prey come between two walks", nothing, preyComes},
        {"a trigger turns solid in the way",
         [](Scene& s, Chase& c, int i) {
             if (i == 1) AddPrey(s, c, c.mover->transform().position() + glm::vec3(0, 0, 0.9f), true);
             if (i == 2) {
                 c.prey[0]->GetComponent<SphereCollider>()->SetTrigger(false);
                 AddPrey(s, c, {5, 0, 0}, true);
             }
         },
         nothing},
        {"the capsule turns trigger, then solid again",
         [](Scene& s, Chase& c, int i) {
             auto* capsule = c.shark->transform.children()[0]->GetComponent<CapsuleCollider>();
             if (i == 3) capsule->SetTrigger(true);
             if (i == 6) capsule->SetTrigger(false);
             if (i % 3 == 0) AddPrey(s, c, {-4, 0, float(i)}, true);
         },
         nothing},
        {"a new solid in the way",
         [](Scene& s, Chase& c, int i) {
             if (i == 2 || i == 7) AddPrey(s, c, c.mover->transform().position() + glm::vec3(0.05f, 0, 0.5f), false);
         },
         nothing},
        {"a second solid, on a body the solids push",
         [](Scene& s, Chase& c, int i) {
             if (i == 4) {
                 c.ball = s.CreateObject("ball");
                 c.ball->transform.SetLocalPosition(c.mover->transform().position() + glm::vec3(0.3f, 0, 1.6f));
                 c.ball->AddComponent<SphereCollider>()->SetRadius(0.35f);
                 c.ball->AddComponent<Rigidbody>();
             }
             if (i % 2 == 0) AddPrey(s, c, {-3, 0, float(i)}, true);
         },
         nothing},
        {"the shark's body goes and comes",
         [](Scene& s, Chase& c, int i) {
             if (i == 3 || i == 5) {
                 c.shark->GetComponent<Rigidbody>()->SetEnabled(i == 5);
                 c.dirty = true;
             }
             if (i % 2 == 1) AddPrey(s, c, {3, 0, float(i)}, true);
         },
         nothing},
    };
    size_t heard = 0;
    for (const ChaseCase& k : cases) {
        Chase chases[2];
        PhysicsTestScene walked([&](Scene& s) { BuildChase(s, chases[0]); });
        PhysicsTestScene full([&](Scene& s) { BuildChase(s, chases[1]); });
        PhysicsTestScene* scenes[2] = {&walked, &full};
        int held = 0, stale = 0;
        for (int i = 0; i < 24; i++) {
            const glm::vec3 move(0.04f * std::sin(0.9f * float(i)), 0.01f * float(i % 3), 0.3f);
            for (int w = 0; w < 2; w++) {
                const glm::vec3 from = chases[0].mover->transform().localPosition();
                for (int side = 0; side < 2; side++) {
                    Chase& c = chases[side];
                    Scene& s = *scenes[side]->scene;
                    (w == 0 ? k.before : k.between)(s, c, i);
                    // The shark swims to just ahead of the pointer, a little to one side or the other.
                    const glm::vec3 p = c.mover->transform().position();
                    c.shark->transform.SetPosition(p + glm::vec3(0.25f * std::sin(1.7f * float(i + w)), 0, 1.15f));
                    if (side == 1 && c.dirty) {
                        scenes[side]->world().SyncTransforms();
                        c.dirty = false;
                    }
                    if (side == 0 && c.dirty) stale++;
                    c.mover->Move(move);
                    c.dirty = false;
                }
                const glm::vec3 a = chases[0].mover->transform().localPosition();
                const glm::vec3 b = chases[1].mover->transform().localPosition();
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << k.name << ", frame " << i << " walk " << w << ": " << a.x
                                                            << " " << a.y << " " << a.z << " against " << b.x << " "
                                                            << b.y << " " << b.z;
                ASSERT_EQ(chases[0].mover->isGrounded, chases[1].mover->isGrounded) << k.name << ", frame " << i;
                held += glm::length(a - from) + 1e-3f < glm::length(move);
            }
            for (PhysicsTestScene* t : scenes) t->Step();
            for (Chase& c : chases) c.dirty = false;
            if (chases[0].ball) {
                const glm::vec3 a = chases[0].ball->transform.position(), b = chases[1].ball->transform.position();
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << k.name << ", frame " << i << ": the ball";
            }
            ASSERT_EQ(walked.world().ContactCount(), full.world().ContactCount()) << k.name << ", frame " << i;
            ASSERT_EQ(chases[0].log, chases[1].log) << k.name << ", frame " << i;
        }
        // Walks began on a picture that colliders coming or going had made stale, and some of them
        // were held up by a solid, so both kinds of walk were compared.
        EXPECT_GT(stale, 0) << k.name;
        EXPECT_GT(held, 0) << k.name;
        heard += chases[0].log.size();
    }
    // The mouth heard prey, so the steps' contacts were compared too.
    EXPECT_GT(heard, 0u);
}

// A walk in a frame where colliders came places the newcomers itself. When those newcomers make the
// world pick other grid cells, the full sync that follows must still hold every one of them: a
// collider that never moves or changes again (a resting prey, a volume under a still parent) is
// found by queries and heard by the mover that swims into it, whichever way the cells went.
TEST(Mover, ColliderAWalkPlacedStaysInTheGridWhenTheCellsChange) {
    struct CellCase {
        const char* name;
        float residentRadius, newcomerRadius;  // the spheres before the walk's frame, and those that come in it
        int residents, newcomers;
        bool underParent;  // the still one is the child of a still object, not one of its own
    };
    const CellCase cases[] = {
        {"big newcomers grow the cells", 1.0f, 10.0f, 3, 12, false},
        {"small newcomers shrink the cells", 10.0f, 0.5f, 8, 40, false},
        {"big newcomers grow the cells, still one under a parent", 1.0f, 10.0f, 3, 12, true},
        {"small newcomers shrink the cells, still one under a parent", 10.0f, 0.5f, 8, 40, true},
    };
    const glm::vec3 stillAt(0, 0, 6);
    for (const CellCase& k : cases) {
        CharacterMover* mover = nullptr;
        std::vector<std::string> log;
        PhysicsTestScene t([&](Scene& s) {
            mover = s.CreateObject("diver")->AddComponent<CharacterMover>();
            Record(mover->gameObject, log, "diver");
            for (int i = 0; i < k.residents; i++) {
                GameObject* o = s.CreateObject("resident");
                o->transform.SetLocalPosition({-100.0f - 40.0f * float(i), 0, 0});
                o->AddComponent<SphereCollider>()->SetRadius(k.residentRadius);
            }
        });
        t.Step();
        for (int i = 0; i < k.newcomers; i++) {
            GameObject* o = t.scene->CreateObject("newcomer");
            o->transform.SetLocalPosition({100.0f + 40.0f * float(i), 0, 0});
            o->AddComponent<SphereCollider>()->SetRadius(k.newcomerRadius);
        }
        // Built asleep and woken whole, as prey and creatures are: its form is set before it joins
        // the world, so nothing tells the world of it but its coming.
        GameObject* holder = k.underParent ? t.Make("holder", stillAt) : nullptr;
        GameObject* still = t.scene->CreateObject("still", holder);
        GameObject* sleeper = holder ? holder : still;
        sleeper->SetActive(false);
        if (!holder) still->transform.SetLocalPosition(stillAt);
        auto* ball = still->AddComponent<SphereCollider>();
        ball->SetRadius(1);
        ball->SetTrigger(true);
        sleeper->SetActive(true);
        mover->Move({0, 0, 0.1f});
        const auto found = [&] {
            const std::vector<Collider*> hits = t.world().OverlapSphere(stillAt, 0.5f);
            return std::find(hits.begin(), hits.end(), ball) != hits.end();
        };
        EXPECT_TRUE(found()) << k.name << ": right after the walk";
        t.world().SyncTransforms();
        EXPECT_TRUE(found()) << k.name << ": after SyncTransforms";
        t.Step();
        EXPECT_TRUE(found()) << k.name << ": after a step";
        mover->Move(stillAt - mover->transform().position());
        t.Step();
        const bool entered = std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.size() > 18 && line.compare(line.size() - 18, 18, " diver enter still") == 0;
        });
        EXPECT_TRUE(entered) << k.name << ": the diver swam into it";
    }
}

}  // namespace
