// The food magnets on a bare stretch of sea: how hard they pull by distance, that a heavy prey gains
// less speed, what they strike, and that they let go of prey that are eaten or removed.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/Magnet.h"
#include "game/world/behaviours/MagnetBox.h"

namespace {
using preytest::LogLines;

class MagnetTest : public preytest::SeaTest {
protected:
    // A bare prey: a trigger sphere tagged as food with a resting body of `mass` (none when 0).
    struct Prey {
        GameObject* object = nullptr;
        FoodObject* food = nullptr;
        Rigidbody* body = nullptr;
        int hits = 0;
        Subscription hit;
    };
    std::vector<std::unique_ptr<Prey>> prey;

    Prey& Food(glm::vec3 at, float mass = 1) {
        GameObject* o = scene().CreateObject("Prey");
        o->tag = "Food";
        o->transform.SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(0.1f);
        o->GetComponent<SphereCollider>()->SetTrigger(true);
        Rigidbody* body = nullptr;
        if (mass > 0) {
            body = o->AddComponent<Rigidbody>();
            body->isKinematic = true;
            body->mass = mass;
        }
        auto p = std::make_unique<Prey>();
        Prey* raw = p.get();
        raw->object = o;
        raw->food = o->AddComponent<FoodObject>();
        raw->body = body;
        raw->hit = raw->food->OnSharkHit.Subscribe(raw->food, [raw] { raw->hits++; });
        prey.push_back(std::move(p));
        return *raw;
    }
    // One physics step of 0.02 s.
    void Step() { rig.engine.Tick(0.02); }
    float Speed(const Prey& p) const { return glm::length(p.body->velocity); }
};
}  // namespace

TEST(MagnetPull, SharesOfTheFullPullByDistance) {
    struct Case { float d, range, share; };
    const Case cases[] = {{0, 10, 1}, {2.5f, 10, 0.75f}, {5, 10, 0.5f}, {10, 10, 0}, {14, 10, 0}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MagnetShare(c.d, c.range), c.share) << c.d << " of " << c.range;
}

TEST_F(MagnetTest, ASpherePullsByDistanceStrikesWhatItTouchesAndLeavesTheRest) {
    GameObject* at = scene().CreateObject("Magnet");
    auto* magnet = at->AddComponent<Magnet>();
    magnet->MaxRange = 10;
    magnet->MaxStrength = 50;
    magnet->waterDrag = 0;  // the pull alone
    Prey& near = Food({2.5f, 0, 0});
    Prey& edge = Food({0, 10, 0});
    Prey& outside = Food({0, 0, -12});
    Prey& heavy = Food({0, 0, 2.5f}, 4);
    Step();
    // A force over one step: 0.75 x 50 / mass x 0.02 s, toward the magnet.
    EXPECT_NEAR(Speed(near), 0.75f, 1e-3f);
    EXPECT_LT(near.body->velocity.x, 0);
    EXPECT_NEAR(Speed(heavy), 0.75f / 4, 1e-3f);
    EXPECT_FALSE(edge.body->isKinematic) << "the edge of the sphere still hands the prey to the physics";
    EXPECT_FLOAT_EQ(Speed(edge), 0);
    EXPECT_EQ(edge.hits, 1);
    EXPECT_EQ(near.hits, 1);
    EXPECT_TRUE(outside.body->isKinematic);
    EXPECT_EQ(outside.hits, 0);
    EXPECT_EQ(magnet->pulled, 3);
}

TEST_F(MagnetTest, PreyAlreadyEatenIsTheMouthsAndARemovedPreyIsLetGo) {
    GameObject* at = scene().CreateObject("Magnet");
    auto* magnet = at->AddComponent<Magnet>();
    Prey& eaten = Food({1, 0, 0});
    eaten.food->bEated = true;
    Prey& gone = Food({0, 1, 0});
    Prey& swallowed = Food({0, 0, 1});
    Step();
    EXPECT_TRUE(eaten.body->isKinematic);
    EXPECT_EQ(eaten.hits, 0);
    ASSERT_EQ(magnet->pulled, 2);
    EXPECT_FLOAT_EQ(gone.body->drag, magnet->waterDrag) << "a pulled prey is slowed by the water";
    scene().Destroy(gone.object);
    swallowed.food->bEatable(100);
    for (int i = 0; i < 5; i++) Step();
    EXPECT_EQ(magnet->eaten, 1) << "only the prey that was eaten counts, not the one removed";
    EXPECT_EQ(magnet->pulled, 2);
}

TEST_F(MagnetTest, FoodWithoutABodyIsNamedOnceAndTheOthersArePulledStill) {
    scene().CreateObject("Magnet")->AddComponent<Magnet>();
    Prey& loose = Food({1, 0, 0}, 0);
    loose.object->name = "Bodiless";
    Prey& fish = Food({0, 0, 1});
    LogLines log;
    for (int i = 0; i < 3; i++) Step();
    EXPECT_EQ(log.Count("Object had an attract tag, but did not have a rigidbody component: 'Bodiless'"), 1);
    EXPECT_GT(Speed(fish), 0);
    // Another prey without one is named too.
    Food({0, 1, 0}, 0).object->name = "Bodiless2";
    Step();
    EXPECT_EQ(log.Count("'Bodiless2'"), 1);
}

TEST_F(MagnetTest, ABoxPullsTowardItsCentrePointNeverBelowItsLeastAndStrikesNothing) {
    GameObject* box = scene().CreateObject("MagnetBox");
    box->transform.SetLocalScale({60, 10, 60});
    auto* magnet = box->AddComponent<MagnetBox>();
    GameObject* centre = scene().CreateObject("MagnetCentre");
    centre->transform.SetPosition({0, 0, -20});
    magnet->magnetCenter = centre;
    magnet->MaxRange = 10;
    magnet->MaxStrength = 50;
    magnet->minStrength = 5;
    magnet->maxMag = 1000;
    magnet->waterDrag = 0;
    Prey& far = Food({0, 0, 20});        // 40 from the centre point, still in the box
    Prey& close = Food({0, 0, -15});     // 5 from it: halfway between the least and the most
    Prey& beyond = Food({0, 0, 40});     // outside the box
    Step();
    EXPECT_NEAR(Speed(far), 5 * 0.02f, 1e-4f);
    EXPECT_LT(far.body->velocity.z, 0);
    EXPECT_NEAR(Speed(close), 27.5f * 0.02f, 1e-3f);
    EXPECT_TRUE(beyond.body->isKinematic);
    EXPECT_EQ(far.hits + close.hits, 0);
    // A box longer than maxMag is cut down, direction kept: the far prey is out of it then.
    magnet->maxMag = 10;
    far.body->velocity = {0, 0, 0};
    Step();
    EXPECT_FLOAT_EQ(Speed(far), 0);
}
