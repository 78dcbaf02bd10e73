/*
 * Checks the flying prey from laying to swallowing: the looped flight, the stop on a kill, the
 * burst, a plane's propeller and the shark's bite. Most tests lay a prey by name, reach its
 * SeagullFly through the SeagullFlyLinker on the laid root, run the engine by frames and compare
 * what moved. The flight is a tween on the flyer's own object, so Tween::IsTweening tells a flying
 * one from a stopped one. The mouth test runs in the real game scene instead, since it needs the
 * core, the level manager and the player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SameBits.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/audio/SFXManager.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/ui/PopupDrawManagerUI.h"
#include "game/world/behaviours/HeliBlade.h"
#include "game/world/behaviours/SeagullFly.h"
#include "game/world/behaviours/SeagullFlyLinker.h"

using preytest::LogLines;
using preytest::SeaTest;

namespace {
// The linker sits on the laid root and the flyer is reached through it, so a prey that has no
// linker gives null.
SeagullFly* FlyerOf(GameObject* root) {
    auto* linker = root->GetComponent<SeagullFlyLinker>();
    return linker ? linker->seagullFly : nullptr;
}
}  // namespace

TEST_F(SeaTest, FlyerLoopsItsPathFacingTheWayItFlies) {
    GameObject* root = Lay("Seagull", {0, 0, 0});
    SeagullFly* fly = FlyerOf(root);
    ASSERT_NE(fly, nullptr);
    rig.Frames(1);
    const glm::vec3 start = fly->waypoints.front();
    ASSERT_EQ(fly->waypoints.size(), 6u);
    // Both start beyond any height in the flight, so the first frame replaces them.
    float lowest = 1e9f, highest = -1e9f;
    glm::vec3 last = fly->transform().position();
    int facingAhead = 0, frames = 0;
    for (int i = 0; i < 7 * 120; i++) {  // one lap of the template's 7 seconds
        rig.Frames(1);
        const glm::vec3 now = fly->transform().position();
        lowest = std::min(lowest, now.y);
        highest = std::max(highest, now.y);
        // Normalizing a zero step would give NaN, so a frame that hardly moved has no direction to
        // judge.
        if (glm::length(now - last) > 1e-4f) {
            frames++;
            // A dot product of 0.95 allows about 18 degrees between the nose and the last step.
            facingAhead += glm::dot(fly->transform().forward(), glm::normalize(now - last)) > 0.95f ? 1 : 0;
        }
        last = now;
    }
    // The lap has 840 frames, so at most 39 may pass without a move.
    EXPECT_GT(frames, 800) << "it moves every frame";
    EXPECT_GE(facingAhead, frames - 2) << "it looks where it goes";
    EXPECT_GT(lowest, 1.0f) << "above the sea";
    EXPECT_LT(highest, 4.0f);
    EXPECT_LT(glm::length(fly->transform().position() - start), 0.6f) << "a lap ends where it began";
    // Half a lap more puts it on the far side of the loop, so the distance below shows that it
    // travels and doesn't merely hold a tween.
    rig.Seconds(3.5);
    EXPECT_TRUE(Tween::IsTweening(fly->gameObject)) << "and it goes round again";
    EXPECT_GT(glm::length(fly->transform().position() - start), 3.0f);
}

// A loop left as it was keeps the waypoints of its last step; anything that moves it must give
// what working the waypoints out afresh gives, to the bit.
TEST_F(SeaTest, FlyerWaypointsFollowEveryChangeOfItsLoopToTheBit) {
    GameObject* root = Lay("Seagull", {0, 0, 0});
    SeagullFly* fly = FlyerOf(root);
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(fly->points.size(), 6u);
    // Reads the waypoint objects through their transforms, independently of the positions the
    // flyer keeps.
    auto fresh = [&](size_t i) { return fly->points[i]->transform.position(); };
    struct Case {
        const char* what;
        void (*change)(GameObject* root, SeagullFly* fly);
    };
    // The changes add up, each made on what the one before left, so their order counts: turning
    // back needs the turn. The unmoved case must stay first, as the last check of the loop singles
    // it out by position.
    const Case cases[] = {
        {"nothing moved", [](GameObject*, SeagullFly*) {}},
        {"the world recentred under it", [](GameObject* r, SeagullFly*) {
             // Only the parent moves; the root's local position stays the same, so watching that
             // alone would miss this change.
             r->transform.parent()->transform.SetLocalPosition(r->transform.parent()->transform.localPosition() +
                                                               glm::vec3(0, 0, -100.3f));
         }},
        {"its root moved", [](GameObject* r, SeagullFly*) { r->transform.SetLocalPosition({1.7f, 0.2f, -3.1f}); }},
        {"one waypoint moved", [](GameObject*, SeagullFly* f) {
             Transform& t = f->points[3]->transform;
             t.SetLocalPosition(t.localPosition() + glm::vec3(0.5f, -0.25f, 0.125f));
         }},
        {"its root turned", [](GameObject* r, SeagullFly*) { r->transform.SetLocalEulerAngles({0, 30, 0}); }},
        {"its root turned back", [](GameObject* r, SeagullFly*) { r->transform.SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
        {"a waypoint hung under another parent", [](GameObject* r, SeagullFly* f) {
             f->points[1]->transform.SetParent(r->transform.parent(), false);
         }},
    };
    rig.Frames(2);
    for (const Case& c : cases) {
        // A copy, because the next frame may overwrite the flyer's own list.
        const std::vector<glm::vec3> before = fly->waypoints;
        c.change(root, fly);
        rig.Frames(1);
        ASSERT_EQ(fly->waypoints.size(), fly->points.size()) << c.what;
        bool anyMoved = false;
        for (size_t i = 0; i < fly->points.size(); i++) {
            const glm::vec3 want = fresh(i);
            EXPECT_TRUE(SameBits(fly->waypoints[i], want))
                << c.what << ": waypoint " << i << " at " << fly->waypoints[i].x << "," << fly->waypoints[i].y << ","
                << fly->waypoints[i].z << " for " << want.x << "," << want.y << "," << want.z;
            anyMoved = anyMoved || !SameBits(before[i], fly->waypoints[i]);
        }
        // Every case but the first must shift at least one waypoint. Without this, a change that
        // did nothing would pass the comparison above.
        EXPECT_EQ(anyMoved, c.change != cases[0].change) << c.what;
    }
}

TEST_F(SeaTest, KilledFlyerStopsItsLoopWhereItIs) {
    SeagullFly* fly = FlyerOf(Lay("Seagull"));
    rig.Seconds(1);
    LogLines log;
    fly->Kill();
    EXPECT_EQ(log.Count("DO KILL"), 1);
    EXPECT_FALSE(Tween::IsTweening(fly->gameObject));
    EXPECT_TRUE(fly->killed());
    EXPECT_NE(scene().Find("Feathers"), nullptr);
    // Taken after the kill and compared exactly a second later: a killed flyer neither flies on
    // nor drops.
    const glm::vec3 at = fly->transform().position();
    rig.Seconds(1);
    EXPECT_EQ(fly->transform().position(), at);
}

TEST_F(SeaTest, OnlyPlanesBangWhenTheirBurstPlays) {
    // A sound manager with no sources says which sound it was asked for.
    scene().CreateObject("Sfx")->AddComponent<SFXManager>();
    rig.Frames(1);
    struct Case {
        const char* prey;
        FlyElementType type;
        int bangs;
    };
    for (const Case& c : {Case{"Seagull", FlyElementType::Seagull, 0}, Case{"SmallPlane", FlyElementType::Plane, 1}}) {
        SeagullFly* fly = FlyerOf(Lay(c.prey));
        rig.Frames(1);
        EXPECT_EQ(fly->flyType, c.type);
        // A fresh log for each prey keeps the gull's lines out of the plane's count.
        LogLines log;
        // Called directly, without Kill, so the burst is tested apart from the stop that a kill
        // brings.
        fly->PlayFX();
        EXPECT_EQ(log.Count("PlayExplosionSound"), c.bangs) << c.prey;
        EXPECT_TRUE(Tween::IsTweening(fly->gameObject)) << "a burst alone does not stop the flight";
    }
}

TEST_F(SeaTest, PlanePropellerSpinsAboutItsOwnAxis) {
    GameObject* root = Lay("SmallPlane");
    auto* blade = root->GetComponentInChildren<HeliBlade>();
    ASSERT_NE(blade, nullptr);
    struct Case {
        glm::vec3 vector;
        float speed;
        glm::vec3 axis;
    };
    // Both cases come to 45 degrees in half a second: 90 x 1 x 0.5 and 45 x 2 x 0.5. The second
    // shows that speed scales the vector and that the axis follows it.
    for (const Case& c : {Case{{0, 0, 90}, 1, {0, 0, 1}}, Case{{45, 0, 0}, 2, {1, 0, 0}}}) {
        blade->rotateVector = c.vector;
        blade->rotateSpeed = c.speed;
        // Each case starts unturned, so the angle read below is that case's spin alone.
        blade->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        rig.Seconds(0.5);  // 60 frames
        const glm::quat q = blade->transform().localRotation();
        // The w of a rotation is the cosine of half its angle: 45 degrees gives about 0.924. The
        // absolute value is there because q and -q are the same turn, and the minimum keeps
        // rounding from pushing acos out of its range.
        const float degrees = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
        EXPECT_NEAR(degrees, glm::length(c.vector) * c.speed * 0.5f, 0.5f);
        // The vector part of the quaternion lies along the axis; taking the absolute value accepts
        // a spin in either sense.
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(glm::vec3(q.x, q.y, q.z)), c.axis)), 1, 1e-3f);
    }
}

namespace {
// The real game scene with an empty sea, for the mouth.
class FlyerMouthTest : public ::testing::Test {
protected:
    GameTestRig rig;
    void SetUp() override {
        rig.StartGame(kGameScene);
        rig.Frames(2);
        // The spawner goes off before its planes are destroyed, so it lays no new food behind
        // them. A leftover flyer would upset the test's final count of none in the whole scene.
        rig.scene().Find("FoodSpawnGraduate")->SetActive(false);
        for (GameObject* plane : rig.scene().FindAllWithTag("Untagged"))
            if (plane->name == "FoodPlane") rig.scene().Destroy(plane);
        // The flying bonus placed ahead would be one more flyer in the sky.
        if (auto* flyers = rig.scene().FindComponent<FlyBonusSpawnManager>()) flyers->SetPlacing(false);
        rig.Frames(1);
    }
};
}  // namespace

TEST_F(FlyerMouthTest, MouthSnapsAFlyerOncePaysAndCountsIt) {
    GameCore* core = GameCore::instance;
    SharkMouth* mouth = PlayerController::instance->sharkMouth;
    core->currentPrestige = 1;
    core->multiMoney = 1;
    // Starting from nothing, the balance at the end is the payout alone.
    core->SetMoneyAmount(0);
    // Score and pulses are compared with what they were before the bite, so the test doesn't
    // depend on what starting the game left in them.
    const float score = core->levelManager->scoreProperty();
    const int pulses = rig.haptics.pulses;
    int raised = 0;
    Subscription s = mouth->OnSharkEatedSeagull.Subscribe([&] { raised++; });
    PreyLibrary& library = rig.scene().System<PreyLibrary>();
    // Laid 30 ahead of the mouth; the contacts are then made by hand through OnTriggerEnter.
    SeagullFly* fly = library.Spawn("Seagull", nullptr, mouth->transform().position() + glm::vec3(0, 0, 30))
                          ->GetComponent<SeagullFlyLinker>()
                          ->seagullFly;
    rig.Frames(1);
    LogLines log;
    auto* volume = fly->gameObject->GetComponent<SphereCollider>();
    mouth->OnTriggerEnter(*volume);
    mouth->OnTriggerEnter(*volume);  // a second contact of the same flyer pays nothing
    EXPECT_EQ(log.Count("DO KILL"), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(mouth->seagullCounter, 1);
    EXPECT_FLOAT_EQ(core->levelManager->scoreProperty(), score + 1);
    EXPECT_EQ(rig.haptics.pulses, pulses + 1);
    EXPECT_TRUE(fly->gameObject->GetComponent<Rigidbody>()->isKinematic);
    // The bitten flyer hangs on the mouth's object, away from its loop's root, which is why the
    // end of the test checks that the linker went too.
    EXPECT_EQ(fly->gameObject->transform.parent(), mouth->gameObject);
    EXPECT_FALSE(Tween::IsTweening(fly->gameObject));
    // Worked out before time runs on. The product is rounded to the nearest whole coin: a price of
    // 42 would pay 25, from 25.2.
    const int expected = static_cast<int>(std::nearbyint(core->GetLowUpgrageAttributePrice() * 0.6));
    rig.Seconds(0.5);
    EXPECT_EQ(core->moneyAmount(), expected) << "the coin popup pays 0.6 of the cheapest upgrade";
    EXPECT_EQ(rig.scene().FindComponents<SeagullFly>().size(), 0u) << "swallowed";
    EXPECT_EQ(rig.scene().FindComponents<SeagullFlyLinker>().size(), 0u) << "and its loop gone with it";
}
