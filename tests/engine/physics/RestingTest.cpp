// The world only looks again at colliders whose transforms, values, trigger flag or body changed;
// these check that whatever changes is noticed, and that what rests keeps its contacts unbroken.
#include <gtest/gtest.h>

#include <cmath>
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

// Writes "frame beat other" for every contact its object hears.
class Beats : public Component {
public:
    std::vector<std::string>* log = nullptr;
    Beats() { JoinBeats(Beat::TriggerEnter | Beat::TriggerStay | Beat::TriggerExit); }
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }

private:
    void Write(const char* beat, Collider& other) {
        log->push_back(std::to_string(time().frameCount) + " " + beat + " " + other.gameObject->name);
    }
};

std::vector<std::string> Lines(int from, int to, const char* beat, const std::string& other) {
    std::vector<std::string> out;
    for (int f = from; f <= to; f++) out.push_back(std::to_string(f) + " " + beat + " " + other);
    return out;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A resting fish (trigger on a kinematic body) under a "school" parent, and a resting prey trigger
// 1.5 m away: apart at first (radii 0.5 each). The prey's object hears the contacts.
struct Pond {
    std::vector<std::string> log;
    GameObject* school = nullptr;
    GameObject* fish = nullptr;
    GameObject* prey = nullptr;
    SphereCollider* fishSphere = nullptr;
    SphereCollider* preySphere = nullptr;
    PhysicsTestScene t;

    Pond()
        : t([this](Scene& s) {
              school = s.CreateObject("school");
              fish = s.CreateObject("fish", school);
              fishSphere = fish->AddComponent<SphereCollider>();
              fishSphere->SetTrigger(true);
              fish->AddComponent<Rigidbody>()->isKinematic = true;
              prey = s.CreateObject("prey");
              prey->transform.SetLocalPosition({1.5f, 0, 0});
              preySphere = prey->AddComponent<SphereCollider>();
              preySphere->SetTrigger(true);
              prey->AddComponent<Beats>()->log = &log;
          }) {}
    std::vector<glm::vec3> Near(const glm::vec3& at) {
        std::vector<glm::vec3> out;
        for (Collider* c : t.world().OverlapSphere(at, 0.1f)) out.push_back(c->transform().position());
        return out;
    }
};

// Each row changes one thing while both colliders rest, once to bring them together at frame 3 and
// once more to part them at frame 6; the prey must hear exactly enter, stays, exit.
struct RestingChange {
    const char* name;
    std::function<void(Pond&)> together, apart;
};

class ChangeAtRest : public testing::TestWithParam<RestingChange> {};

TEST_P(ChangeAtRest, IsNoticedOnTheNextStep) {
    const RestingChange& c = GetParam();
    Pond p;
    p.t.Step(1);  // frame 2: apart, nothing heard
    c.together(p);
    p.t.Step(3);  // frames 3..5
    c.apart(p);
    p.t.Step(3);  // frames 6..8
    EXPECT_EQ(p.log, Join(Join({"3 enter fish"}, Lines(4, 5, "stay", "fish")), {"6 exit fish"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeAtRest,
    testing::Values(
        RestingChange{"the fish's own position", [](Pond& p) { p.fish->transform.SetLocalPosition({0.8f, 0, 0}); },
                      [](Pond& p) { p.fish->transform.SetLocalPosition({0, 0, 0}); }},
        RestingChange{"its parent's position", [](Pond& p) { p.school->transform.SetLocalPosition({0.8f, 0, 0}); },
                      [](Pond& p) { p.school->transform.SetLocalPosition({-0.5f, 0, 0}); }},
        RestingChange{"its parent's scale", [](Pond& p) { p.school->transform.SetLocalScale(glm::vec3(2.5f)); },
                      [](Pond& p) { p.school->transform.SetLocalScale(glm::vec3(1.0f)); }},
        RestingChange{"its parent's turn (the fish sits off the parent's centre)",
                      [](Pond& p) {
                          p.fish->transform.SetLocalPosition({0, 0, 0.8f});
                          p.school->transform.SetLocalPosition({0.8f, 0, -0.8f});
                          p.school->transform.SetLocalEulerAngles({0, 90, 0});
                      },
                      [](Pond& p) { p.school->transform.SetLocalEulerAngles({0, 180, 0}); }},
        RestingChange{"the fish's radius", [](Pond& p) { p.fishSphere->SetRadius(1.2f); },
                      [](Pond& p) { p.fishSphere->SetRadius(0.5f); }},
        RestingChange{"the prey's centre", [](Pond& p) { p.preySphere->SetCenter({-0.7f, 0, 0}); },
                      [](Pond& p) { p.preySphere->SetCenter({0, 0, 0}); }},
        RestingChange{"a new parent (the fish moves with it)",
                      [](Pond& p) {
                          GameObject* boat = p.t.scene->CreateObject("boat");
                          boat->transform.SetLocalPosition({0.8f, 0, 0});
                          p.fish->SetParent(boat, false);
                      },
                      [](Pond& p) { p.fish->SetParent(p.school, false); }}));

TEST(Resting, PairThatStopsMovingKeepsItsContactWithoutFlicker) {
    Pond p;
    p.t.Step(1);
    p.fish->transform.SetLocalPosition({0.8f, 0, 0});  // in, then rests there for a long while
    p.t.Step(30);
    EXPECT_EQ(p.log, Join({"3 enter fish"}, Lines(4, 32, "stay", "fish")));
}

TEST(Resting, StaticPairFoundOnceReportsStayEveryStep) {
    // Both rest from the first frame, so the pair is looked at once and carried after that.
    std::vector<std::string> log;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* island = s.CreateObject("island");
        island->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
        island->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* bird = s.CreateObject("bird");
        bird->transform.SetLocalPosition({1, 0.6f, 1});
        bird->AddComponent<SphereCollider>()->SetTrigger(true);
        bird->AddComponent<Beats>()->log = &log;
    });
    t.Step(40);
    EXPECT_EQ(log, Join({"1 enter island"}, Lines(2, 41, "stay", "island")));
    EXPECT_EQ(t.world().ContactCount(), 1u);
    EXPECT_EQ(t.world().ChangedLastStep(), 0u) << "nothing moved, so nothing should have been looked at again";
}

TEST(Resting, WhatDecidesWhetherARestingPairReportsIsNoticed) {
    // Two static triggers overlap but do not report; a body arriving on the prey's parent makes them
    // report, the trigger flag going off ends it (a solid prey and a trigger fish still report),
    // and the body leaving ends it for good. Each change ends or starts the contact on the next step.
    std::vector<std::string> log;
    GameObject* shoal = nullptr;
    SphereCollider* fishSphere = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        shoal = s.CreateObject("shoal");
        GameObject* prey = s.CreateObject("prey", shoal);
        prey->AddComponent<SphereCollider>()->SetTrigger(true);
        prey->AddComponent<Beats>()->log = &log;
        GameObject* fish = s.CreateObject("fish");
        fish->transform.SetLocalPosition({0.6f, 0, 0});
        fishSphere = fish->AddComponent<SphereCollider>();
        fishSphere->SetTrigger(true);
    });
    t.Step(2);  // frames 2, 3: nothing
    Rigidbody* body = shoal->AddComponent<Rigidbody>();
    body->isKinematic = true;
    t.Step(2);  // frames 4, 5: reports now
    fishSphere->SetTrigger(false);
    t.Step(1);  // frame 6: prey is still a trigger: stays
    body->SetEnabled(false);
    t.Step(2);  // frame 7: no body, no report: exit
    EXPECT_EQ(log, (std::vector<std::string>{"4 enter fish", "5 stay fish", "6 stay fish", "7 exit fish"}));
}

class SwitchedOff : public testing::TestWithParam<bool> {};

TEST_P(SwitchedOff, RestingColliderThatLeavesGetsNoExitAndEntersAnewWhenBack) {
    const bool removeComponent = GetParam();
    Pond p;
    p.fish->transform.SetLocalPosition({0.8f, 0, 0});
    p.t.Step(2);  // frames 2, 3: enter, stay
    if (removeComponent) {
        p.t.scene->Destroy(p.fishSphere);
        p.t.Step(3);  // gone at the end of frame 4, after its step
        EXPECT_EQ(p.log, (std::vector<std::string>{"2 enter fish", "3 stay fish", "4 stay fish"}));
        EXPECT_EQ(p.t.world().ContactCount(), 0u);
        return;
    }
    p.fishSphere->SetEnabled(false);
    p.t.Step(2);  // frames 4, 5: nothing, not even an exit
    p.fishSphere->SetEnabled(true);
    p.t.Step(2);  // frames 6, 7: a new contact
    EXPECT_EQ(p.log, (std::vector<std::string>{"2 enter fish", "3 stay fish", "6 enter fish", "7 stay fish"}));
}

INSTANTIATE_TEST_SUITE_P(DisabledOrRemoved, SwitchedOff, testing::Values(false, true));

TEST(Resting, QueriesFollowAParentMovedBetweenSteps) {
    Pond p;
    p.school->transform.SetLocalPosition({0, 0, 5});
    // Not yet: queries see the colliders as of the last step until SyncTransforms or the next step.
    EXPECT_EQ(p.Near({0, 0, 5}).size(), 0u);
    EXPECT_EQ(p.Near({0, 0, 0}).size(), 1u);
    p.t.world().SyncTransforms();
    EXPECT_EQ(p.Near({0, 0, 5}), (std::vector<glm::vec3>{{0, 0, 5}}));
    p.school->transform.SetLocalPosition({0, 0, 9});
    p.t.Step(1);
    EXPECT_EQ(p.Near({0, 0, 9}), (std::vector<glm::vec3>{{0, 0, 9}}));
    EXPECT_EQ(p.Near({0, 0, 5}).size(), 0u);
}

// Two twin scenes, one walked by Move and one by the same hops resolved one by one, must end in
// the same place to the last bit, with the same grounding, whatever solids lie around.
struct WalkCase {
    const char* name;
    std::vector<glm::vec3> solids;  // 1 m boxes
};

class MoverWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(MoverWalk, EndsWhereHopByHopResolvingLeavesIt) {
    const WalkCase& c = GetParam();
    CharacterMover* movers[2] = {nullptr, nullptr};
    auto build = [&](int k) {
        return [&, k](Scene& s) {
            for (size_t i = 0; i < c.solids.size(); i++) {
                GameObject* o = s.CreateObject("rock" + std::to_string(i));
                o->transform.SetLocalPosition(c.solids[i]);
                o->AddComponent<BoxCollider>();
            }
            GameObject* diver = s.CreateObject("diver");
            diver->transform.SetLocalPosition({0, 2, 0});
            movers[k] = diver->AddComponent<CharacterMover>();
            movers[k]->SetRadius(0.3f);
            movers[k]->SetHeight(1.2f);
        };
    };
    PhysicsTestScene walked(build(0)), hopped(build(1));
    const glm::vec3 deltas[] = {{0.1f, -0.8f, 3.7f}, {0, -1.5f, 0}, {-2.2f, 0.3f, -1.9f}, {0.05f, 0, 0.02f}};
    bool anyGrounded = false;
    for (const glm::vec3& d : deltas) {
        movers[0]->Move(d);
        // What Move stands for: hops of at most half the radius, each resolved.
        PhysicsWorld& world = hopped.world();
        const int steps = int(std::ceil(glm::length(d) / 0.15f));
        bool grounded = false;
        for (int i = 0; i < steps; i++) {
            movers[1]->transform().Translate(d / float(steps));
            if (world.ResolveMover(*movers[1])) grounded = true;
        }
        const glm::vec3 a = movers[0]->transform().position(), b = movers[1]->transform().position();
        EXPECT_EQ(a.x, b.x) << c.name;
        EXPECT_EQ(a.y, b.y) << c.name;
        EXPECT_EQ(a.z, b.z) << c.name;
        EXPECT_EQ(movers[0]->isGrounded, grounded) << c.name;
        anyGrounded = anyGrounded || grounded;
        walked.Step(1);
        hopped.Step(1);
    }
    if (!c.solids.empty()) {
        EXPECT_TRUE(anyGrounded) << c.name << ": the walk should have met the rocks";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoverWalk,
                         testing::Values(WalkCase{"open water", {}}, WalkCase{"one rock below", {{0, 0, 3.7f}}},
                                         WalkCase{"a rock far off and one below", {{0, 0, 3.7f}, {30, 0, 30}}},
                                         WalkCase{"a floor of rocks", {{0, 0.4f, 0}, {0, 0.4f, 1}, {0, 0.4f, 2},
                                                                       {-1, 0.4f, 1}, {1, 0.4f, 3}}}));

}  // namespace

namespace {

// A collider that only changes position, step after step, must end up where one placed there from
// the start is, to the last bit, for every kind of form, with or without a turned,
// stretched parent.
struct SlideCase {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    bool parented;
};

class SlidingForm : public testing::TestWithParam<SlideCase> {};

TEST_P(SlidingForm, EndsAsAFormPlacedThereAtOnce) {
    const SlideCase& c = GetParam();
    const glm::vec3 last{1.37f, -0.61f, 2.93f};
    auto build = [&](Scene& s, const glm::vec3& at) {
        GameObject* parent = s.CreateObject("parent");
        parent->transform.SetLocalPosition({3.1f, 0.7f, -1.9f});
        parent->transform.SetLocalEulerAngles({17, 41, -9});
        parent->transform.SetLocalScale({1.3f, 0.8f, 1.1f});
        GameObject* o = s.CreateObject("thing", c.parented ? parent : nullptr);
        o->transform.SetLocalEulerAngles({-23, 12, 67});
        o->transform.SetLocalPosition(at);
        c.make(o);
        return o;
    };
    GameObject* walker = nullptr;
    PhysicsTestScene moved([&](Scene& s) { walker = build(s, {0, 0, 0}); });
    for (int k = 1; k <= 40; k++) {
        walker->transform.SetLocalPosition(last * (float(k) / 40.0f) + glm::vec3(std::sin(float(k)) * 0.01f, 0, 0) * float(k < 40));
        moved.Step();
    }
    ASSERT_EQ(walker->transform.localPosition(), last);
    PhysicsTestScene placed([&](Scene& s) { build(s, last); });
    const glm::vec3 centre = walker->GetComponent<Collider>()->bounds().center;
    for (const glm::vec3& from : {glm::vec3(6, 0.3f, 0.2f), glm::vec3(-0.4f, 5, 0.7f), glm::vec3(0.2f, -0.3f, -6),
                                  glm::vec3(-4, -3, 2)}) {
        RaycastHit a, b;
        ASSERT_TRUE(moved.world().RayCast(centre + from, -from, 20, a)) << c.name;
        ASSERT_TRUE(placed.world().RayCast(centre + from, -from, 20, b)) << c.name;
        EXPECT_EQ(a.distance, b.distance) << c.name;
        EXPECT_EQ(a.point, b.point) << c.name;
        EXPECT_EQ(a.normal, b.normal) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SlidingForm,
    testing::Values(
        SlideCase{"sphere", [](GameObject* o) {
                      auto* c = o->AddComponent<SphereCollider>();
                      c->SetCenter({0.3f, -0.2f, 0.45f});
                      c->SetRadius(0.7f);
                      return static_cast<Collider*>(c);
                  }, true},
        SlideCase{"sphere at the root", [](GameObject* o) {
                      auto* c = o->AddComponent<SphereCollider>();
                      c->SetCenter({0.3f, -0.2f, 0.45f});
                      return static_cast<Collider*>(c);
                  }, false},
        SlideCase{"capsule", [](GameObject* o) {
                      auto* c = o->AddComponent<CapsuleCollider>();
                      c->SetCenter({-0.2f, 0.1f, 0.3f});
                      c->SetDirection(0);
                      c->SetHeight(2.6f);
                      return static_cast<Collider*>(c);
                  }, true},
        SlideCase{"box", [](GameObject* o) {
                      auto* c = o->AddComponent<BoxCollider>();
                      c->SetCenter({0.1f, 0.25f, -0.35f});
                      c->SetSize({1.2f, 0.7f, 1.9f});
                      return static_cast<Collider*>(c);
                  }, true},
        SlideCase{"mover", [](GameObject* o) {
                      auto* c = o->AddComponent<CharacterMover>();
                      c->SetCenter({0, 0.2f, 0.1f});
                      return static_cast<Collider*>(c);
                  }, true}),
    [](const testing::TestParamInfo<SlideCase>& i) { return std::to_string(i.index); });

}  // namespace
