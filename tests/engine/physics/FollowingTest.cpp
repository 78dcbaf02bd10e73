// The world follows the objects on colliders' chains and looks again only at the colliders below
// what the scene says moved, plus those whose own values changed. These check that every change
// still reaches exactly the colliders it moves, whatever happens to the chains in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// True when the world's picture of the collider is where its transforms put it now: a query at the
// centre of its live form finds it (the moves below are all much larger than the forms).
bool SeenWhereItIs(PhysicsWorld& world, Collider* c) {
    const std::vector<Collider*> hits = world.OverlapSphere(c->bounds().center, 0.001f);
    return std::find(hits.begin(), hits.end(), c) != hits.end();
}

// Runs a function in Update, between two physics steps.
class Hook : public Component {
public:
    std::function<void()> update;
    Hook() { JoinBeats(Beat::Update); }
    void Update() override {
        if (update) update();
    }
};

// root -> mid -> {a, b, trim (no collider)}, and far off other -> c.
struct Reef {
    GameObject *root = nullptr, *mid = nullptr, *a = nullptr, *b = nullptr, *trim = nullptr, *other = nullptr, *c = nullptr;
    SphereCollider *sa = nullptr, *sb = nullptr, *sc = nullptr;
    PhysicsTestScene t;

    Reef()
        : t([this](Scene& s) {
              root = s.CreateObject("root");
              mid = s.CreateObject("mid", root);
              mid->transform.SetLocalPosition({0, 0, 1});
              a = s.CreateObject("a", mid);
              a->transform.SetLocalPosition({2, 0, 0});
              b = s.CreateObject("b", mid);
              b->transform.SetLocalPosition({-2, 0, 0});
              trim = s.CreateObject("trim", mid);
              other = s.CreateObject("other");
              other->transform.SetLocalPosition({50, 0, 0});
              c = s.CreateObject("c", other);
              sa = a->AddComponent<SphereCollider>();
              sb = b->AddComponent<SphereCollider>();
              sc = c->AddComponent<SphereCollider>();
              for (SphereCollider* sphere : {sa, sb, sc}) sphere->SetTrigger(true);
          }) {}
    PhysicsWorld& world() { return t.world(); }
    bool AllSeen() {
        for (Collider* k : {static_cast<Collider*>(sa), static_cast<Collider*>(sb), static_cast<Collider*>(sc)})
            if (k->isActiveAndEnabled() && !SeenWhereItIs(world(), k)) return false;
        return true;
    }
};

struct ChainChange {
    const char* name;
    std::function<void(Reef&)> change;
    size_t remade;  // colliders the next step must make again
};

class ChainChanges : public testing::TestWithParam<ChainChange> {};

TEST_P(ChainChanges, ReachExactlyTheCollidersBelowThem) {
    const ChainChange& c = GetParam();
    Reef r;
    r.t.Step(2);
    ASSERT_EQ(r.world().ChangedLastStep(), 0u);
    c.change(r);
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), c.remade) << c.name;
    EXPECT_TRUE(r.AllSeen()) << c.name;
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 0u) << c.name << ": nothing changed since";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainChanges,
    testing::Values(
        ChainChange{"the top of the chain moves", [](Reef& r) { r.root->transform.SetLocalPosition({0, 10, 0}); }, 2},
        ChainChange{"the middle turns", [](Reef& r) { r.mid->transform.SetLocalEulerAngles({0, 90, 0}); }, 2},
        ChainChange{"the middle grows", [](Reef& r) { r.mid->transform.SetLocalScale(glm::vec3(3)); }, 2},
        ChainChange{"one collider's own object moves", [](Reef& r) { r.a->transform.SetLocalPosition({6, 0, 0}); }, 1},
        ChainChange{"the other chain's parent moves", [](Reef& r) { r.other->transform.SetLocalPosition({0, 0, 40}); }, 1},
        ChainChange{"a value written back unchanged",
                    [](Reef& r) { r.root->transform.SetLocalPosition(r.root->transform.localPosition()); }, 0},
        ChainChange{"a child without a collider moves", [](Reef& r) { r.trim->transform.SetLocalPosition({9, 9, 9}); }, 0},
        ChainChange{"moved away and back before the step",
                    [](Reef& r) {
                        r.mid->transform.SetLocalPosition({30, 0, 0});
                        r.mid->transform.SetLocalPosition({0, 0, 1});
                    },
                    0},
        ChainChange{"a sphere's radius", [](Reef& r) { r.sb->SetRadius(0.75f); }, 1},
        ChainChange{"a chain joins another (a under c)", [](Reef& r) { r.a->SetParent(r.c, false); }, 1}),
    [](const testing::TestParamInfo<ChainChange>& i) { return std::to_string(i.index); });

TEST(Following, ReparentedColliderFollowsItsNewChainAndNotItsOldOne) {
    Reef r;
    GameObject* raft = r.t.scene->CreateObject("raft");
    r.c->SetParent(raft, false);  // the only chain through the raft
    r.t.Step(1);
    ASSERT_NE(raft->transform.followed(), 0u);
    ASSERT_TRUE(r.AllSeen());
    const uint32_t otherMark = r.other->transform.followed();
    EXPECT_EQ(otherMark, 0u) << "no chain runs through 'other' any more";

    // Out of the raft into the middle of the reef's chain, in the same frame the new parent moves.
    r.c->SetParent(r.mid, false);
    r.mid->transform.SetLocalPosition({0, -7, 0});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 3u);
    EXPECT_TRUE(r.AllSeen());
    EXPECT_EQ(raft->transform.followed(), 0u);

    raft->transform.SetLocalPosition({0, 0, -30});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 0u) << "the raft carries nothing now";
    r.root->transform.SetLocalPosition({4, 0, 0});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 3u);
    EXPECT_TRUE(r.AllSeen());

    // Out to the top level: the reef's objects no longer carry it.
    r.c->SetParent(nullptr, true);
    r.t.Step(1);
    r.root->transform.SetLocalPosition({-4, 0, 0});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 2u);
    EXPECT_TRUE(r.AllSeen());
}

TEST(Following, ColliderThatLeavesWhileItsObjectIsListedIsForgottenAndComesBackFresh) {
    Reef r;
    r.t.Step(1);
    r.a->transform.SetLocalPosition({0, 20, 0});  // listed
    r.sa->SetEnabled(false);                      // and out of the world before the step
    r.t.Step(1);
    EXPECT_EQ(r.world().ColliderCount(), 2u);
    EXPECT_EQ(r.world().ChangedLastStep(), 0u);
    EXPECT_EQ(r.a->transform.followed(), 0u) << "no chain holds its object";
    EXPECT_NE(r.mid->transform.followed(), 0u) << "b's chain still does";
    EXPECT_TRUE(r.AllSeen());

    r.a->transform.SetLocalPosition({0, 25, 0});
    r.sa->SetEnabled(true);
    r.t.Step(1);
    EXPECT_TRUE(r.AllSeen());
    r.mid->transform.SetLocalPosition({0, 0, 12});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 2u);
    EXPECT_TRUE(r.AllSeen());
}

TEST(Following, ObjectsDestroyedTheFrameTheyMovedLeaveNothingBehind) {
    // In Update, after the frame's step: the middle moves and goes, with its colliders; then the
    // other chain's parent moves and its collider is removed. None of it may be read again.
    Reef r;
    auto* hook = r.t.scene->CreateObject("hook")->AddComponent<Hook>();
    r.t.Step(1);
    hook->update = [&] {
        r.mid->transform.SetLocalPosition({0, 3, 0});
        r.t.scene->Destroy(r.mid);
        r.other->transform.SetLocalPosition({0, 0, 9});
        r.t.scene->Destroy(r.sc);
        hook->update = nullptr;
    };
    r.t.Step(1);
    EXPECT_EQ(r.world().ColliderCount(), 0u);
    EXPECT_EQ(r.other->transform.followed(), 0u);
    r.root->transform.SetLocalPosition({1, 1, 1});
    r.other->transform.SetLocalPosition({2, 2, 2});
    r.t.Step(2);
    EXPECT_EQ(r.world().ChangedLastStep(), 0u);
    // A new collider on the survivors is followed as usual.
    auto* fresh = r.other->AddComponent<SphereCollider>();
    r.t.Step(1);
    r.root->transform.SetLocalPosition({0, 0, 0});
    r.other->transform.SetLocalPosition({-20, 0, 0});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 1u);
    EXPECT_TRUE(SeenWhereItIs(r.world(), fresh));
}

TEST(Following, SlotsClosedUpAfterManyLeaveStillFindTheirChains) {
    // Forty colliders on forty parents; thirty go, so the slots close up (renumbering every one that
    // stays); then each survivor's parent moves and each must be made again, and only those.
    std::vector<GameObject*> parents;
    std::vector<SphereCollider*> spheres;
    PhysicsTestScene t([&](Scene& s) {
        for (int i = 0; i < 40; i++) {
            GameObject* p = s.CreateObject("p" + std::to_string(i));
            p->transform.SetLocalPosition({float(i) * 3, 0, 0});
            GameObject* o = s.CreateObject("o" + std::to_string(i), p);
            parents.push_back(p);
            spheres.push_back(o->AddComponent<SphereCollider>());
        }
    });
    t.Step(1);
    std::vector<int> kept;
    for (int i = 0; i < 40; i++)
        if (i % 4 == 1)
            kept.push_back(i);
        else
            t.scene->Destroy(parents[size_t(i)]);
    t.Step(2);  // removed at the end of the first, closed up at the second
    ASSERT_EQ(t.world().ColliderCount(), kept.size());
    for (int i : kept) parents[size_t(i)]->transform.SetLocalPosition({float(i) * 3, 0, 60});
    t.Step(1);
    EXPECT_EQ(t.world().ChangedLastStep(), kept.size());
    for (int i : kept) EXPECT_TRUE(SeenWhereItIs(t.world(), spheres[size_t(i)])) << i;
    spheres[size_t(kept.back())]->gameObject->transform.SetLocalPosition({0, 5, 0});
    t.Step(1);
    EXPECT_EQ(t.world().ChangedLastStep(), 1u);
    for (int i : kept) EXPECT_TRUE(SeenWhereItIs(t.world(), spheres[size_t(i)])) << i;
}

TEST(Following, ParentOutsideAnySceneIsComparedAtEveryStep) {
    // Nobody lists the changes of an object that is in no scene, so the world cannot follow it; a
    // collider hanging under one still goes where it is moved.
    Reef r;
    GameObject loose;
    loose.transform.SetLocalPosition({0, 0, -15});
    r.c->SetParent(&loose, false);
    r.t.Step(1);
    EXPECT_EQ(loose.transform.followed(), 0u);
    EXPECT_TRUE(r.AllSeen());
    loose.transform.SetLocalPosition({0, 30, -15});
    r.t.Step(1);
    EXPECT_EQ(r.world().ChangedLastStep(), 1u);
    EXPECT_TRUE(r.AllSeen());
    loose.transform.SetLocalEulerAngles({0, 45, 0});
    r.c->transform.SetLocalPosition({3, 0, 0});
    r.t.Step(1);
    EXPECT_TRUE(r.AllSeen());
    r.c->SetParent(nullptr, true);  // before the loose object goes
    r.t.Step(1);
    EXPECT_TRUE(r.AllSeen());

    // A transform that belongs to no object at all keeps its mark and simply lists nothing.
    Transform bare;
    bare.Follow(7);
    bare.SetLocalPosition({1, 2, 3});
    bare.Rotate({0, 10, 0});
    EXPECT_EQ(bare.followed(), 7u);
    EXPECT_EQ(bare.localPosition(), glm::vec3(1, 2, 3));
}

// A collider's form, trigger flag and layer, changed through their setters: each must be noticed at
// the next step on a collider that otherwise rests (nothing about its transform changed).
struct FieldWrite {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    std::function<void(Collider*)> write;
};

class FieldWrites : public testing::TestWithParam<FieldWrite> {};

TEST_P(FieldWrites, AreNoticedOnARestingCollider) {
    const FieldWrite& c = GetParam();
    Collider* k = nullptr;
    PhysicsTestScene t([&](Scene& s) { k = c.make(s.CreateObject("thing")); });
    t.Step(2);
    const Bounds before = k->bounds();
    c.write(k);
    t.Step(1);
    EXPECT_EQ(t.world().ChangedLastStep(), 1u) << c.name;
    const Bounds after = k->bounds();
    // Where the form grew or shrank, the world must hit it where it is now and miss it where it was.
    const glm::vec3 edge = after.center + glm::vec3(after.extents.x * 0.99f, 0, 0);
    const glm::vec3 was = before.center + glm::vec3(before.extents.x * 0.99f, 0, 0);
    EXPECT_FALSE(t.world().OverlapSphere(edge, 0.001f).empty()) << c.name;
    if (std::abs(was.x) > std::abs(after.center.x) + after.extents.x) {
        EXPECT_TRUE(t.world().OverlapSphere(was, 0.001f).empty()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldWrites,
    testing::Values(
        FieldWrite{"sphere radius", [](GameObject* o) -> Collider* { return o->AddComponent<SphereCollider>(); },
                   [](Collider* k) { static_cast<SphereCollider*>(k)->SetRadius(3); }},
        FieldWrite{"sphere centre", [](GameObject* o) -> Collider* { return o->AddComponent<SphereCollider>(); },
                   [](Collider* k) { static_cast<SphereCollider*>(k)->SetCenter({0.25f, 0, 0}); }},
        FieldWrite{"capsule direction",
                   [](GameObject* o) -> Collider* {
                       auto* c = o->AddComponent<CapsuleCollider>();
                       c->SetHeight(6);
                       return c;
                   },
                   [](Collider* k) { static_cast<CapsuleCollider*>(k)->SetDirection(0); }},
        FieldWrite{"capsule height", [](GameObject* o) -> Collider* { return o->AddComponent<CapsuleCollider>(); },
                   [](Collider* k) { static_cast<CapsuleCollider*>(k)->SetHeight(9); }},
        FieldWrite{"box size", [](GameObject* o) -> Collider* { return o->AddComponent<BoxCollider>(); },
                   [](Collider* k) { static_cast<BoxCollider*>(k)->SetSize({7, 1, 1}); }},
        FieldWrite{"mover radius", [](GameObject* o) -> Collider* { return o->AddComponent<CharacterMover>(); },
                   [](Collider* k) { static_cast<CharacterMover*>(k)->SetRadius(2.5f); }}),
    [](const testing::TestParamInfo<FieldWrite>& i) { return std::to_string(i.index); });

TEST(Following, LayerTriggerFlagAndBodyKindWrittenAtRestAreNoticed) {
    GameObject* fish = nullptr;
    GameObject* rock = nullptr;
    SphereCollider* sphere = nullptr;
    Rigidbody* body = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        rock = s.CreateObject("rock");
        rock->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
        fish = s.CreateObject("fish");
        fish->transform.SetLocalPosition({0, 0.8f, 0});  // half a metre into the rock's top
        sphere = fish->AddComponent<SphereCollider>();
        body = fish->AddComponent<Rigidbody>();
        body->isKinematic = true;
    });
    t.Step(2);
    const glm::vec3 at{0, 0.8f, 0};
    auto seen = [&](uint32_t mask, bool triggers) {
        for (Collider* c : t.world().OverlapSphere(at, 0.01f, mask, triggers))
            if (c == sphere) return true;
        return false;
    };
    ASSERT_TRUE(seen(LayerBit(0), false));
    fish->SetLayer(5);
    t.Step(1);
    EXPECT_FALSE(seen(LayerBit(0), true));
    EXPECT_TRUE(seen(LayerBit(5), true));
    sphere->SetTrigger(true);
    t.Step(1);
    EXPECT_FALSE(seen(AllLayers, false));
    EXPECT_TRUE(seen(AllLayers, true));
    sphere->SetTrigger(false);
    t.Step(1);
    EXPECT_EQ(fish->transform.position(), at) << "a kinematic body is not pushed";
    body->isKinematic = false;  // now the rock pushes it out, up through its top
    t.Step(1);
    EXPECT_GT(fish->transform.position().y, 0.99f);
}

}  // namespace
