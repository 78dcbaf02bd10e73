// Contacts nobody can hear are not looked for: these check that a pair whose sides are deaf costs no
// contact, that it is found the moment someone may listen (beginning with an enter), and that the
// side that listens hears exactly what it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Prey behaviours: they join no contact call.
class Mute : public Component {};

// Listens until its first stay, then leaves the contact calls.
class Quitter : public Component {
public:
    Quitter() { JoinBeats(Beat::Contacts); }
    void OnTriggerStay(Collider&) override { LeaveBeats(Beat::Contacts); }
};

ContactRecorder* Listen(GameObject* o, std::vector<std::string>& log) { return Record(o, log, o->name); }

std::vector<std::string> Beats(int frame, const std::string& who, const std::string& other,
                               std::initializer_list<const char*> beats) {
    std::vector<std::string> out;
    for (const char* b : beats) out.push_back(std::to_string(frame++) + " " + who + " " + b + " " + other);
    return out;
}

// Two wandering prey (triggers on kinematic bodies) lying over each other, each with a behaviour
// that joined no contact call; "a" sits under a "school" object.
struct Shoal {
    std::vector<std::string> log;
    GameObject* school = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    PhysicsTestScene t;

    Shoal()
        : t([this](Scene& s) {
              school = s.CreateObject("school");
              a = s.CreateObject("a", school);
              b = s.CreateObject("b");
              b->transform.SetLocalPosition({0.6f, 0, 0});
              for (GameObject* o : {a, b}) {
                  o->AddComponent<SphereCollider>()->SetTrigger(true);
                  o->AddComponent<Rigidbody>()->isKinematic = true;
                  o->AddComponent<Mute>();
              }
          }) {}
};

struct LateListener {
    const char* name;
    std::function<void(Shoal&)> arrive;
    const char* hearer;
};

class ListenerComesLater : public testing::TestWithParam<LateListener> {};

TEST_P(ListenerComesLater, DeafPairHasNoContactUntilThenAndItsOverlapBeginsWithEnter) {
    const LateListener& p = GetParam();
    Shoal s;
    s.t.Step(3);
    EXPECT_EQ(s.t.world().ContactCount(), 0u);
    p.arrive(s);
    const int from = s.t.frame() + 1;
    s.t.Step(2);
    EXPECT_EQ(s.t.world().ContactCount(), 1u);
    s.b->transform.SetLocalPosition({5, 0, 0});
    s.t.Step(2);
    const std::string other = std::string(p.hearer) == "b" ? "a" : "b";
    EXPECT_EQ(s.log, Beats(from, p.hearer, other, {"enter", "stay", "exit"})) << p.name;
    EXPECT_EQ(s.t.world().ContactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerComesLater,
    testing::Values(LateListener{"a listener added to one side", [](Shoal& s) { Listen(s.b, s.log); }, "b"},
                    // The school listens already, but only what its own body carries tells it.
                    LateListener{"a body on a parent that listens",
                                 [](Shoal& s) {
                                     Listen(s.school, s.log);
                                     s.t.Step(1);
                                     s.a->GetComponent<Rigidbody>()->SetEnabled(false);
                                     s.school->AddComponent<Rigidbody>()->isKinematic = true;
                                 },
                                 "school"}),
    [](const testing::TestParamInfo<LateListener>& i) { return std::to_string(i.index); });

TEST(Hearing, DisabledListenerKeepsThePairAndHearsStayOnceEnabled) {
    // A disabled component may still listen once enabled: its pair is kept, as it always was, so
    // it comes in on a stay.
    Shoal s;
    ContactRecorder* ear = Listen(s.b, s.log);
    ear->SetEnabled(false);
    s.t.Step(2);
    EXPECT_EQ(s.t.world().ContactCount(), 1u);
    EXPECT_TRUE(s.log.empty());
    ear->SetEnabled(true);
    const int from = s.t.frame() + 1;
    s.t.Step(1);
    EXPECT_EQ(s.log, Beats(from, "b", "a", {"stay"}));
}

struct Sides {
    const char* name;
    bool zoneListens, swimmerListens;
};

class OneSideListens : public testing::TestWithParam<Sides> {};

// A swimmer (dynamic body) crossing a trigger box: it overlaps from frame 5 to 10. The side that
// listens hears the same beats whether or not the other side does; with neither, no contact is kept.
TEST_P(OneSideListens, ItHearsEveryBeatOnTheSameFrames) {
    const Sides& p = GetParam();
    std::vector<std::string> log;
    GameObject* swimmer = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        swimmer = s.CreateObject("swimmer");
        swimmer->transform.SetLocalPosition({-3.7f, 0, 0});
        swimmer->AddComponent<SphereCollider>()->SetRadius(0.5f);
        swimmer->AddComponent<Rigidbody>()->velocity = {25, 0, 0};
        GameObject* zone = s.CreateObject("zone");
        zone->AddComponent<BoxCollider>()->SetTrigger(true);
        zone->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
        for (GameObject* o : {swimmer, zone}) {
            o->AddComponent<Mute>();
            if ((o == zone && p.zoneListens) || (o == swimmer && p.swimmerListens)) Listen(o, log);
        }
    });
    size_t kept = 0;
    for (int f = 0; f < 11; f++) {
        t.Step();
        kept += t.world().ContactCount();
    }
    std::vector<std::string> expected;
    for (const char* who : {"zone", "swimmer"}) {
        if ((std::string(who) == "zone" && !p.zoneListens) || (std::string(who) == "swimmer" && !p.swimmerListens)) continue;
        const char* other = std::string(who) == "zone" ? "swimmer" : "zone";
        std::vector<std::string> mine = Beats(5, who, other, {"enter", "stay", "stay", "stay", "stay", "stay", "exit"});
        expected.insert(expected.end(), mine.begin(), mine.end());
    }
    std::sort(expected.begin(), expected.end());
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, expected) << p.name;
    EXPECT_EQ(kept, (p.zoneListens || p.swimmerListens) ? 6u : 0u) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, OneSideListens,
                         testing::Values(Sides{"zone", true, false}, Sides{"swimmer", false, true},
                                         Sides{"both", true, true}, Sides{"neither", false, false}),
                         [](const testing::TestParamInfo<Sides>& i) { return std::string(i.param.name); });

// `pairs` pairs of overlapping triggers on kinematic bodies, 10 m apart, named p<pair><0|1>; `dress`
// adds each object's behaviour.
void LayPairs(Scene& s, int pairs, const std::function<void(GameObject*, int pair, int side)>& dress) {
    for (int pair = 0; pair < pairs; pair++)
        for (int i = 0; i < 2; i++) {
            GameObject* o = s.CreateObject("p" + std::to_string(pair) + std::to_string(i));
            o->transform.SetLocalPosition({0.6f * float(i), 0, 10.0f * float(pair)});
            o->AddComponent<SphereCollider>()->SetTrigger(true);
            o->AddComponent<Rigidbody>()->isKinematic = true;
            dress(o, pair, i);
        }
}

TEST(Hearing, PairsOfComponentsThatJoinedNoContactCallHaveNoContact) {
    // Overlapping prey whose behaviours joined no contact call have no contact, from the first
    // step on; a pair that listens beside them has one.
    PhysicsTestScene t([&](Scene& s) {
        LayPairs(s, 3, [](GameObject* o, int pair, int) {
            if (pair == 2) o->AddComponent<Quitter>();
            else o->AddComponent<Mute>();
        });
    });
    t.Step(1);
    EXPECT_EQ(t.world().ContactCount(), 1u);
}

TEST(Hearing, OneListenerLeavingItsContactCallsLeavesOthersOfItsTypeHearing) {
    // Two overlapping pairs, each heard by a recorder of the same type: when the first recorder
    // leaves its contact calls (during a stay, once told to), the second one still hears every stay.
    struct Leaving : ContactRecorder {
        bool quit = false;
        void OnTriggerStay(Collider& other) override {
            ContactRecorder::OnTriggerStay(other);
            if (quit) LeaveBeats(Beat::Contacts);
        }
    };
    std::vector<std::string> log;
    Leaving* first = nullptr;
    PhysicsTestScene t([&](Scene& s) {
        LayPairs(s, 2, [&](GameObject* o, int pair, int side) {
            if (side != 0) return;
            auto* r = o->AddComponent<Leaving>();
            r->log = &log;
            r->who = o->name;
            if (pair == 0) first = r;
        });
    });
    t.Step(2);
    first->quit = true;
    t.Step(1);
    log.clear();
    t.Step(3);
    EXPECT_EQ(log.size(), 3u);
    for (const std::string& line : log) EXPECT_NE(line.find("p10 stay p11"), std::string::npos) << line;
}

class LastListenerGoes : public testing::TestWithParam<bool> {};

// While a and b overlap, the only component that might hear goes (removed, or leaves the contact calls):
// the contact ends with no exit, since nobody is left to hear one, and a listener that comes later
// begins with an enter and ends with an exit.
TEST_P(LastListenerGoes, PairEndsQuietlyAndANewListenerStartsWithEnter) {
    const bool removed = GetParam();
    Shoal s;
    Component* only = nullptr;
    if (removed) {
        only = Listen(s.b, s.log);
    } else {
        only = s.b->AddComponent<Quitter>();
    }
    s.t.Step(2);
    EXPECT_EQ(s.t.world().ContactCount(), 1u);
    if (removed) s.t.scene->Destroy(only);
    s.t.Step(2);
    EXPECT_EQ(s.t.world().ContactCount(), 0u);
    std::vector<std::string> before = s.log;
    for (const std::string& line : before) EXPECT_EQ(line.find("exit"), std::string::npos) << line;
    s.log.clear();
    Listen(s.b, s.log);
    const int from = s.t.frame() + 1;
    s.t.Step(2);
    s.b->transform.SetLocalPosition({5, 0, 0});
    s.t.Step(1);
    EXPECT_EQ(s.log, Beats(from, "b", "a", {"enter", "stay", "exit"}));
}

INSTANTIATE_TEST_SUITE_P(RemovedOrLeft, LastListenerGoes, testing::Values(true, false));

// Bodies (which make a trigger's contacts count) or listeners arriving on the objects of many
// colliders in the same frame: every one of those colliders takes its arrival at the next step, as
// a single one would, whatever the number.
struct Arrival {
    const char* name;
    bool bodies;  // else listeners
    int count;
};

class ManyArrive : public testing::TestWithParam<Arrival> {};

TEST_P(ManyArrive, EachColliderHearsItsNetFromTheNextStep) {
    const Arrival& p = GetParam();
    std::vector<std::string> log;
    std::vector<GameObject*> fish;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* net = s.CreateObject("net");
        auto* box = net->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({400, 10, 10});
        for (int i = 0; i < p.count; i++) {
            GameObject* o = s.CreateObject("fish" + std::to_string(i));
            o->transform.SetLocalPosition({float(i) * 3 - 150, 0, 0});
            o->AddComponent<SphereCollider>()->SetTrigger(true);
            if (p.bodies)
                Record(o, log, o->name);
            else
                o->AddComponent<Rigidbody>()->isKinematic = true;
            fish.push_back(o);
        }
    });
    t.Step(3);
    EXPECT_TRUE(log.empty()) << p.name << ": nobody reports or nobody listens yet";
    for (GameObject* o : fish) {
        if (p.bodies)
            o->AddComponent<Rigidbody>()->isKinematic = true;
        else
            Record(o, log, o->name);
    }
    const int from = t.frame() + 1;
    t.Step(1);
    std::vector<std::string> expected;
    for (GameObject* o : fish) expected.push_back(std::to_string(from) + " " + o->name + " enter net");
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log, expected) << p.name;
    EXPECT_EQ(t.world().ContactCount(), fish.size()) << p.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ManyArrive,
                         testing::Values(Arrival{"one body", true, 1}, Arrival{"a shoal of bodies", true, 60},
                                         Arrival{"one listener", false, 1}, Arrival{"a shoal of listeners", false, 60}),
                         [](const testing::TestParamInfo<Arrival>& i) { return std::to_string(i.index); });

}  // namespace
