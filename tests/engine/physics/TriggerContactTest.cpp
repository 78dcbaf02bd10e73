/*
 * Checks who is told when colliders start, keep on and stop overlapping a trigger, and who is left
 * out when objects or components are removed, switched off or deactivated on the way. Recorders
 * attached to the objects write lines such as "5 zone enter swimmer" (frame, listener, event,
 * other object) into a log, and the tests compare whole logs. Building the test scene already runs
 * frame 1, so Step(n) right after it ends on frame n + 1.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {


// Keeps the lines in which `who` is the listener. The space on both sides does the work: the other
// object's name ends its line and so has no space after it, and "zone" does not match "zoneLate".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& who) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.find(" " + who + " ") != std::string::npos) out.push_back(line);
    return out;
}

// A swimmer (sphere r 0.5 on a dynamic body) crossing a 2 m trigger box at 0.5 m per step.
// Centre x after frame k is -3.2 + 0.5 (k - 1): it overlaps from frame 5 to frame 10.
struct Crossing {
    std::vector<std::string> log;
    GameObject* swimmer = nullptr;
    GameObject* zone = nullptr;
    // Must stay the last member. Its constructor runs the setup above, which fills the log and
    // both pointers; declared earlier, the pointers would be reset to null afterwards. Being last
    // it is also destroyed first, while the log its recorders write to still exists.
    PhysicsTestScene t;

    Crossing()
        : t([this](Scene& s) {
              swimmer = s.CreateObject("swimmer");
              // One step short of -3.2, as building the scene runs frame 1. The half sizes add up
              // to 1 + 0.5, so contact needs |x| < 1.5: frame 4 is at -1.7, frame 5 at -1.2, frame
              // 10 at 1.3 and frame 11 at 1.8.
              swimmer->transform.SetLocalPosition({-3.7f, 0, 0});
              swimmer->AddComponent<SphereCollider>()->SetRadius(0.5f);
              swimmer->AddComponent<Rigidbody>()->velocity = {25, 0, 0};
              Record(swimmer, log, "swimmer");
              zone = s.CreateObject("zone");
              zone->AddComponent<BoxCollider>()->SetTrigger(true);
              zone->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
              Record(zone, log, "zone");
          }) {}
};

TEST(TriggerContact, CrossingBodyTellsBothObjectsEnterStayExitOnceEach) {
    Crossing c;
    // Runs on to frame 13, two past the exit, so a second exit or a late stay would show up in the
    // logs.
    c.t.Step(12);
    std::vector<std::string> zone = {"5 zone enter swimmer"};
    std::vector<std::string> swimmer = {"5 swimmer enter zone"};
    for (int f = 6; f <= 10; f++) {
        zone.push_back(std::to_string(f) + " zone stay swimmer");
        swimmer.push_back(std::to_string(f) + " swimmer stay zone");
    }
    zone.push_back("11 zone exit swimmer");
    swimmer.push_back("11 swimmer exit zone");
    // The logs are compared one listener at a time, so which object hears first within a frame is
    // left open.
    EXPECT_EQ(Only(c.log, "zone"), zone);
    EXPECT_EQ(Only(c.log, "swimmer"), swimmer);
}

TEST(TriggerContact, EveryEnabledComponentHearsAndDisabledOnesDoNot) {
    Crossing c;
    std::vector<std::string> extra;
    Record(c.zone, extra, "second");
    // Writes into the same list as "second", so a single line from it would break the comparison
    // below.
    Record(c.zone, extra, "off")->SetEnabled(false);
    c.t.Step(5);
    EXPECT_EQ(extra, (std::vector<std::string>{"5 second enter swimmer", "6 second stay swimmer"}));
}

TEST(TriggerContact, RemovedObjectNeverReports) {
    Crossing c;
    c.t.scene->Destroy(c.swimmer);
    c.t.Step(12);
    // The message is only put together when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(c.log.empty()) << c.log.front();
}

TEST(TriggerContact, ObjectRemovedMidContactGetsNoExitAndNothingAfter) {
    Crossing c;
    c.t.Step(4);  // frame 5: enter
    c.t.scene->Destroy(c.swimmer);  // removal lands at the end of frame 6, after its step
    // Ends on frame 11, the very frame on which a swimmer still present would have caused the
    // exit.
    c.t.Step(6);
    EXPECT_EQ(Only(c.log, "zone"), (std::vector<std::string>{"5 zone enter swimmer", "6 zone stay swimmer"}));
    EXPECT_EQ(c.t.world().ColliderCount(), 1u);
}

TEST(TriggerContact, DeactivatedObjectGetsNoExitAndEntersAgainWhenBack) {
    Crossing c;
    c.t.Step(4);  // frame 5: enter
    c.swimmer->SetActive(false);
    c.t.Step(2);  // frames 6, 7: nothing, though the swimmer still sits in the zone
    c.swimmer->SetActive(true);
    c.t.Step(1);  // frame 8: in again (the body did not move while inactive)
    // Enters and exits need not pair up: deactivation drops the contact silently, and the next
    // overlap counts as a new one. A listener that counts visitors cannot rely on an exit for each
    // enter.
    EXPECT_EQ(Only(c.log, "zone"), (std::vector<std::string>{"5 zone enter swimmer", "8 zone enter swimmer"}));
}

// Switches off the other collider the moment it hears of it.
class Shutter : public Component {
public:
    Shutter() { JoinBeats(Beat::TriggerEnter); }
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

// Switches off a sibling component the moment it hears of a contact.
class Silencer : public Component {
public:
    // Has to be set before the first contact is delivered, since OnTriggerEnter goes straight
    // through it.
    Component* target = nullptr;
    Silencer() { JoinBeats(Beat::TriggerEnter); }
    void OnTriggerEnter(Collider&) override { target->SetEnabled(false); }
};

TEST(TriggerContact, ColliderDisabledDuringDeliveryIsToldNothingMore) {
    Crossing c;
    // The order of adding matters: on each object the Shutter sits after the scene's own recorder
    // and before the late one, so the first recorder has written its line by the time the collider
    // goes off.
    c.swimmer->AddComponent<Shutter>();
    c.zone->AddComponent<Shutter>();
    Record(c.swimmer, c.log, "swimmerLate");
    Record(c.zone, c.log, "zoneLate");
    c.t.Step(8);
    // Whichever side hears first switches off the other: from then on nobody hears of it, not even
    // the rest of the first side's components.
    ASSERT_EQ(c.log.size(), 1u);
    EXPECT_TRUE(c.log[0] == "5 zone enter swimmer" || c.log[0] == "5 swimmer enter zone") << c.log[0];
}

TEST(TriggerContact, ComponentDisabledByASiblingMidDeliveryIsSkipped) {
    Crossing c;
    std::vector<std::string> late;
    auto* silencer = c.zone->AddComponent<Silencer>();
    // Added after the silencer, so on frame 5 it is still waiting its turn when it is switched
    // off.
    silencer->target = Record(c.zone, late, "late");
    c.t.Step(5);
    EXPECT_TRUE(late.empty()) << late.front();
    EXPECT_EQ(Only(c.log, "zone").size(), 2u);  // the earlier recorder still hears enter and stay
}

// The parameter is true when the parent carries a CharacterMover, false when it carries a
// kinematic Rigidbody.
class ChildOfMovingParent : public testing::TestWithParam<bool> {};

// The shark's mouth is a trigger on a child; the body (or mover) that carries it sits on the shark.
TEST_P(ChildOfMovingParent, TellsTheParentObjectTooButNeverAboutItself) {
    const bool parentIsMover = GetParam();
    std::vector<std::string> log;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* shark = s.CreateObject("shark");
        if (parentIsMover)
            shark->AddComponent<CharacterMover>();
        else
            shark->AddComponent<Rigidbody>()->isKinematic = true;
        Record(shark, log, "shark");
        GameObject* mouth = s.CreateObject("mouth", shark);
        mouth->transform.SetLocalPosition({0, 0, 0.9f});  // overlaps the mover's own capsule
        mouth->AddComponent<SphereCollider>()->SetTrigger(true);
        Record(mouth, log, "mouth");
        GameObject* fish = s.CreateObject("fish");
        fish->transform.SetLocalPosition({0, 0, 1.6f});
        fish->tag = "Food";
        fish->AddComponent<SphereCollider>()->SetTrigger(true);
        Record(fish, log, "fish");
    });
    // Frame 1 alone is enough, so there is no Step. The shark hears of the fish through its
    // child's trigger, while the fish is told of the mouth, the object that holds the collider,
    // and not of the shark. Neither shark nor mouth hears of the other, though they overlap in the
    // mover case.
    EXPECT_EQ(Only(log, "shark"), (std::vector<std::string>{"1 shark enter fish"}));
    EXPECT_EQ(Only(log, "mouth"), (std::vector<std::string>{"1 mouth enter fish"}));
    EXPECT_EQ(Only(log, "fish"), (std::vector<std::string>{"1 fish enter mouth"}));
}

INSTANTIATE_TEST_SUITE_P(BodyOrMover, ChildOfMovingParent, testing::Values(false, true));

// A pair reports when at least one side is a trigger and at least one side has a body or is a
// mover. Two static triggers lack the moving side and two solid bodies lack the trigger, so both
// stay silent.
struct PairRuleCase {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody, bMover;
    bool reports;
};

class PairRule : public testing::TestWithParam<PairRuleCase> {};

TEST_P(PairRule, ReportsOnlyWithATriggerAndAMovingThing) {
    const PairRuleCase& p = GetParam();
    std::vector<std::string> log;
    PhysicsTestScene t([&](Scene& s) {
        GameObject* a = s.CreateObject("a");
        a->AddComponent<SphereCollider>()->SetTrigger(p.aTrigger);
        if (p.aBody) a->AddComponent<Rigidbody>()->isKinematic = true;
        Record(a, log, "a");
        GameObject* b = s.CreateObject("b");
        // The same for all rows, so the silent ones are silent because of the rule and not because
        // of distance.
        b->transform.SetLocalPosition({0.6f, 0, 0});
        if (p.bMover)
            b->AddComponent<CharacterMover>()->SetTrigger(p.bTrigger);
        else
            b->AddComponent<SphereCollider>()->SetTrigger(p.bTrigger);
        if (p.bBody) b->AddComponent<Rigidbody>()->isKinematic = true;
        Record(b, log, "b");
    });
    if (p.reports)
        EXPECT_EQ(log.size(), 2u) << p.name;
    else
        EXPECT_TRUE(log.empty()) << p.name << ": " << log.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, PairRule,
                         testing::Values(PairRuleCase{"static triggers", true, false, true, false, false, false},
                                         PairRuleCase{"static trigger and static solid", true, false, false, false, false, false},
                                         PairRuleCase{"trigger and body", true, false, false, true, false, true},
                                         PairRuleCase{"trigger body and static solid", true, true, false, false, false, true},
                                         PairRuleCase{"two triggers one with body", true, true, true, false, false, true},
                                         PairRuleCase{"solid bodies", false, true, false, true, false, false},
                                         PairRuleCase{"trigger and mover", true, false, false, false, true, true}));

}  // namespace
