// A step moves only the bodies that can move: dynamic ones, and kinematic ones with a move, a turn
// or a force to take. These check that every way a body comes to need a step is noticed, that it
// then moves to the bit as a body that never rested would, and that the lookups of a collider's
// body and mover (which know the component types instead of casting) answer as a plain walk would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr glm::vec3 kVelocity{3.0f, -1.25f, 0.5f};
constexpr glm::vec3 kSpin{0.0f, 2.0f, 0.5f};

// A body as knocked prey have it: drag, spin and a push, so every part of a step shows.
Rigidbody* Knocked(GameObject* o) {
    auto* b = o->AddComponent<Rigidbody>();
    b->drag = 1.5f;
    b->angularDrag = 0.5f;
    return b;
}
void Launch(Rigidbody* b) {
    b->velocity = kVelocity;
    b->angularVelocity = kSpin;
}

struct Wake {
    const char* name;
    // Turns the resting kinematic `prey` into a dynamic body, some way; `other` is a dynamic body.
    std::function<void(Rigidbody* prey, Rigidbody* other)> wake;
};

class RestingBodyWakes : public testing::TestWithParam<Wake> {};

TEST_P(RestingBodyWakes, ItMovesFromThenOnExactlyAsAFreshDynamicBody) {
    const Wake& p = GetParam();
    Rigidbody *prey = nullptr, *other = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        prey = Knocked(s.CreateObject("prey"));
        prey->isKinematic = true;
        other = s.CreateObject("other")->AddComponent<Rigidbody>();
    });
    prey->gameObject->transform.SetLocalPosition({2, 3, 4});
    Launch(prey);  // a kinematic body keeps its velocity but does not move by it
    t.Step(4);
    ASSERT_EQ(prey->position(), glm::vec3(2, 3, 4));

    p.wake(prey, other);
    Launch(prey);
    ASSERT_FALSE(prey->isKinematic);
    // The same body made just now, where the prey lies, stepped by the same steps.
    GameObject* twin = t.Make("twin", {2, 3, 4});
    twin->transform.SetLocalRotation(prey->gameObject->transform.localRotation());
    Rigidbody* fresh = Knocked(twin);
    Launch(fresh);
    for (int k = 0; k < 12; k++) {
        t.Step();
        ASSERT_EQ(prey->position(), fresh->position()) << p.name << " step " << k;
        ASSERT_EQ(prey->gameObject->transform.rotation(), twin->transform.rotation()) << p.name << " step " << k;
        ASSERT_EQ(prey->velocity, fresh->velocity) << p.name << " step " << k;
    }
    EXPECT_NE(prey->position(), glm::vec3(2, 3, 4)) << p.name;

    // Kinematic again: it stops where it is, whatever its velocity.
    prey->isKinematic = true;
    const glm::vec3 stopped = prey->position();
    t.Step(3);
    EXPECT_EQ(prey->position(), stopped) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RestingBodyWakes,
    testing::Values(Wake{"flag cleared", [](Rigidbody* prey, Rigidbody*) { prey->isKinematic = false; }},
                    Wake{"flag copied from a dynamic body",
                         [](Rigidbody* prey, Rigidbody* other) { prey->isKinematic = other->isKinematic; }},
                    Wake{"flag cleared while disabled, then enabled",
                         [](Rigidbody* prey, Rigidbody*) {
                             prey->SetEnabled(false);
                             prey->isKinematic = false;
                             prey->SetEnabled(true);
                         }},
                    Wake{"flag cleared on an inactive object, then made active",
                         [](Rigidbody* prey, Rigidbody*) {
                             prey->gameObject->SetActive(false);
                             prey->isKinematic = false;
                             prey->gameObject->SetActive(true);
                         }}),
    [](const testing::TestParamInfo<Wake>& i) { return std::to_string(i.index); });

struct Order {
    const char* name;
    bool moves, turns;
};

class KinematicBodyTakes : public testing::TestWithParam<Order> {};

TEST_P(KinematicBodyTakes, EachMoveAtTheNextStepThenRests) {
    const Order& p = GetParam();
    Rigidbody* boat = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        boat = s.CreateObject("boat")->AddComponent<Rigidbody>();
        boat->isKinematic = true;
        boat->velocity = kVelocity;
    });
    const Transform& at = boat->gameObject->transform;
    t.Step(3);
    // Given at rest, then while disabled (taken once it is enabled again), then at rest once more.
    for (int round = 0; round < 3; round++) {
        const glm::vec3 position{1.0f + 10.0f * float(round), 2, 3};
        const glm::quat rotation = glm::angleAxis(0.3f * float(round + 1), glm::normalize(glm::vec3(1, 2, 0)));
        const glm::vec3 wasAt = at.position();
        const glm::quat wasTurned = at.rotation();
        if (round == 1) boat->SetEnabled(false);
        if (p.moves) boat->MovePosition(position);
        if (p.turns) boat->MoveRotation(rotation);
        boat->AddForce({0, 500, 0}, ForceMode::Impulse);  // ignored: it is kinematic
        if (round == 1) {
            t.Step(2);
            EXPECT_EQ(at.position(), wasAt) << p.name << ": a disabled body takes nothing";
            EXPECT_EQ(at.rotation(), wasTurned) << p.name << ": a disabled body takes nothing";
            boat->SetEnabled(true);
        }
        const glm::vec3 expectAt = p.moves ? position : wasAt;
        t.Step();
        EXPECT_EQ(at.position(), expectAt) << p.name << " round " << round;
        // The body keeps the turn made a unit quaternion, which may differ from ours in the last bit.
        const glm::quat turned = at.rotation();
        if (p.turns)
            EXPECT_GT(std::fabs(glm::dot(turned, rotation)), 1 - 1e-6f) << p.name << " round " << round;
        else
            EXPECT_EQ(turned, wasTurned) << p.name << " round " << round;
        t.Step(3);
        EXPECT_EQ(at.position(), expectAt) << p.name << " rests, round " << round;
        EXPECT_EQ(at.rotation(), turned) << p.name << " rests, round " << round;
        EXPECT_EQ(boat->velocity, kVelocity) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, KinematicBodyTakes,
                         testing::Values(Order{"position", true, false}, Order{"rotation", false, true},
                                         Order{"both", true, true}),
                         [](const testing::TestParamInfo<Order>& i) { return std::to_string(i.index); });

TEST(BodyStep, BodiesComingAndGoingInNumbersKeepStepping) {
    // Forty drifting bodies, each with a twin that is left alone (they have no colliders, so a
    // twin can start where its body does). Most of the forty go (some
    // disabled, some destroyed, enough that the world closes the gaps they leave), some come back,
    // and a few resting kinematic ones get moves in between.
    constexpr int kCount = 40;
    std::vector<Rigidbody*> drifting, twins, boats;
    PhysicsTestScene t([&](Scene& s) {
        for (int i = 0; i < kCount; i++) {
            for (int twin = 0; twin < 2; twin++) {
                GameObject* o = s.CreateObject("drift");
                o->transform.SetLocalPosition({0, float(i), 0});
                Rigidbody* b = Knocked(o);
                b->velocity = kVelocity * float(i % 7 + 1);
                b->angularVelocity = kSpin;
                (twin ? twins : drifting).push_back(b);
            }
            if (i % 8 == 0) {
                Rigidbody* boat = s.CreateObject("boat")->AddComponent<Rigidbody>();
                boat->isKinematic = true;
                boats.push_back(boat);
            }
        }
    });
    auto same = [&](int i) {
        return drifting[i]->velocity == twins[i]->velocity && drifting[i]->position() == twins[i]->position() &&
               drifting[i]->gameObject->transform.rotation() == twins[i]->gameObject->transform.rotation();
    };
    t.Step(2);
    std::vector<glm::vec3> leftAt(kCount);
    for (int i = 0; i < kCount; i++) {
        if (i % 4 == 0) continue;  // one in four stays
        leftAt[i] = drifting[i]->position();
        if (i % 2) drifting[i]->SetEnabled(false);
        else t.scene->Destroy(drifting[i]->gameObject);
    }
    for (int round = 0; round < 4; round++) {
        t.Step(3);
        for (size_t k = 0; k < boats.size(); k++) boats[k]->MovePosition({float(round), float(k), -5});
        t.Step();
        for (size_t k = 0; k < boats.size(); k++)
            EXPECT_EQ(boats[k]->position(), glm::vec3(float(round), float(k), -5)) << "boat " << k;
    }
    for (int i = 0; i < kCount; i++) {
        if (i % 4 == 0) {
            EXPECT_TRUE(same(i)) << "body " << i << " stayed";
        } else if (i % 2) {
            EXPECT_EQ(drifting[i]->position(), leftAt[i]) << "body " << i << " is disabled";
        }
    }
    // Those disabled come back where they were left; from there they drift as a body placed there
    // with their velocity would.
    std::vector<Rigidbody*> back, fresh;
    for (int i = 1; i < kCount; i += 2) {
        drifting[i]->SetEnabled(true);
        back.push_back(drifting[i]);
        GameObject* o = t.Make("fresh", drifting[i]->position());
        o->transform.SetLocalRotation(drifting[i]->gameObject->transform.localRotation());
        Rigidbody* b = Knocked(o);
        b->velocity = drifting[i]->velocity;
        b->angularVelocity = drifting[i]->angularVelocity;
        fresh.push_back(b);
    }
    t.Step(5);
    for (size_t k = 0; k < back.size(); k++) {
        EXPECT_EQ(back[k]->position(), fresh[k]->position()) << "returned body " << k;
        EXPECT_NE(back[k]->position(), leftAt[2 * k + 1]) << "returned body " << k;
    }
    for (int i = 0; i < kCount; i += 4) EXPECT_TRUE(same(i)) << "body " << i << " stayed";
}

// The answers of attachedRigidbody and attachedMover as a walk up the chain that casts every component.
Rigidbody* WalkForBody(const Collider* c) {
    for (const GameObject* o = c->gameObject; o; o = o->transform.parent())
        for (auto& k : o->Components())
            if (auto* b = dynamic_cast<Rigidbody*>(k.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}
CharacterMover* WalkForMover(const Collider* c) {
    for (const GameObject* o = c->gameObject; o; o = o->transform.parent())
        for (auto& k : o->Components())
            if (auto* m = dynamic_cast<CharacterMover*>(k.get()); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

// A body of the game's own making still counts as a body.
class Buoy : public Rigidbody {};
class Fin : public Component {};

TEST(BodyStep, AttachedBodyAndMoverAnswerAsAWalkThatCastsWouldThroughEveryChange) {
    // A school (a mover, a body of its own kind) over a fish (a body, a mover that starts disabled)
    // over a tail with the collider; a second fish beside it has nothing.
    GameObject *school = nullptr, *fish = nullptr, *tail = nullptr, *loner = nullptr;
    CharacterMover *schoolMover = nullptr, *fishMover = nullptr;
    Buoy* schoolBody = nullptr;
    Rigidbody* fishBody = nullptr;
    std::vector<Collider*> colliders;
    PhysicsTestScene t([&](Scene& s) {
        school = s.CreateObject("school");
        school->AddComponent<Fin>();
        schoolMover = school->AddComponent<CharacterMover>();
        schoolBody = school->AddComponent<Buoy>();
        schoolBody->isKinematic = true;
        fish = s.CreateObject("fish", school);
        fish->AddComponent<Fin>();
        fishMover = fish->AddComponent<CharacterMover>();
        fishMover->SetEnabled(false);
        fishBody = fish->AddComponent<Rigidbody>();
        fishBody->isKinematic = true;
        tail = s.CreateObject("tail", fish);
        tail->AddComponent<Fin>();
        colliders.push_back(tail->AddComponent<SphereCollider>());
        loner = s.CreateObject("loner");
        colliders.push_back(loner->AddComponent<SphereCollider>());
        colliders.push_back(schoolMover);
        colliders.push_back(fishMover);
    });
    struct Change {
        const char* name;
        std::function<void()> make;
        bool reparents;  // the answers are kept until the next step learns of a new parent
    };
    const std::vector<Change> changes = {
        {"as built", [] {}, false},
        {"fish body disabled", [&] { fishBody->SetEnabled(false); }, false},
        {"fish mover enabled", [&] { fishMover->SetEnabled(true); }, false},
        {"school body disabled", [&] { schoolBody->SetEnabled(false); }, false},
        {"fish mover disabled again", [&] { fishMover->SetEnabled(false); }, false},
        {"school mover disabled", [&] { schoolMover->SetEnabled(false); }, false},
        {"a body added to the tail", [&] { tail->AddComponent<Rigidbody>()->isKinematic = true; }, false},
        {"tail moved under the loner", [&] { tail->SetParent(loner); }, true},
        {"loner given a mover", [&] { loner->AddComponent<CharacterMover>(); }, false},
        {"tail back under the fish, its body destroyed",
         [&] {
             tail->SetParent(fish);
             t.scene->Destroy(tail->GetComponent<Rigidbody>());
         },
         true},
        {"fish body enabled", [&] { fishBody->SetEnabled(true); }, false},
        {"school made inactive", [&] { school->SetActive(false); }, false},
    };
    int bodiesFound = 0, moversFound = 0;
    for (const Change& change : changes) {
        change.make();
        const char* name = change.name;
        // Asked in either order, before and after the step takes the change in.
        for (int when = change.reparents ? 1 : 0; when < 2; when++) {
            if (when == 1) t.Step();
            for (size_t k = 0; k < colliders.size(); k++) {
                const Collider* c = colliders[k];
                bodiesFound += WalkForBody(c) != nullptr;
                moversFound += WalkForMover(c) != nullptr;
                if (k % 2 == 0) {
                    EXPECT_EQ(c->attachedRigidbody(), WalkForBody(c)) << name << ", collider " << k << ", " << when;
                    EXPECT_EQ(c->attachedMover(), WalkForMover(c)) << name << ", collider " << k << ", " << when;
                } else {
                    EXPECT_EQ(c->attachedMover(), WalkForMover(c)) << name << ", collider " << k << ", " << when;
                    EXPECT_EQ(c->attachedRigidbody(), WalkForBody(c)) << name << ", collider " << k << ", " << when;
                }
            }
        }
    }
    // Both kinds were there to be found often enough, and gone as often.
    const int asked = 2 * int(changes.size() * colliders.size());
    EXPECT_GT(bodiesFound, asked / 4);
    EXPECT_LT(bodiesFound, asked * 3 / 4);
    EXPECT_GT(moversFound, asked / 4);
    EXPECT_LT(moversFound, asked * 3 / 4);
}

}  // namespace
