/*
 * Checks how people in the water and on boats turn into limp bodies or vanish. A swimmer or a
 * boat's rider that is knocked is replaced by a ragdoll in the same plane, whereas one that was
 * eaten first leaves none. The limp body's own rules follow: how it copies a pose, how being eaten
 * takes its parts away from physics, and that it goes when its root goes. The tests call the food
 * object directly in place of a collision, then run a frame or two before counting what is left.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/shark/FoodObject.h"
#include "game/world/behaviours/HumanController.h"
#include "game/world/behaviours/HumanRagdollController.h"
#include "game/world/behaviours/HumanSwimController.h"

using preytest::LogLines;
using preytest::SeaTest;

namespace {
// What the mouth does to prey it can swallow: eaten first, then the hit.
void Bite(FoodObject* food) {
    // A failed ASSERT returns only from this helper, so a refused bite skips the hit and marks the
    // test failed while the test body runs on.
    ASSERT_TRUE(food->bEatable(1000));
    food->GetHit();
}
}  // namespace

TEST_F(SeaTest, SwimmerTakesItsBodyAndFoodFromItsOwnObject) {
    GameObject* swimmer = Lay("Swimmer", {1, 0, 2});
    auto* swim = swimmer->GetComponent<HumanSwimController>();
    ASSERT_NE(swim, nullptr);
    EXPECT_EQ(swim->rb, swimmer->GetComponent<Rigidbody>());
    EXPECT_EQ(swim->foodObj, swimmer->GetComponent<FoodObject>());
    EXPECT_EQ(swim->humanController, swimmer->GetComponent<HumanController>());
    rig.Seconds(1);
    EXPECT_GT(glm::length(swimmer->transform.localPosition() - glm::vec3(1, 0, 2)), 0.3f) << "it wanders";
}

TEST_F(SeaTest, KnockedSwimmerBecomesOneLimpBodyInItsPlaneWithItsPose) {
    GameObject* swimmer = Lay("Swimmer", {1, 0, 2});
    rig.Seconds(0.5);
    auto* human = swimmer->GetComponent<HumanController>();
    const glm::vec3 at = swimmer->transform.position();
    // Read before the hit, because the swimmer and its bones are gone afterwards. The order
    // matters too: entry i is compared with part i of the limp body.
    std::vector<glm::vec3> pose;
    for (GameObject* bone : human->bones) pose.push_back(bone->transform.position());
    LogLines log;
    auto* food = swimmer->GetComponent<FoodObject>();
    food->GetHit();
    food->GetHit();  // the body and the mouth in one bite
    rig.Frames(1);
    EXPECT_EQ(log.Count("Spawn ragdoll"), 1);
    auto limp = scene().FindComponents<HumanRagdollController>();
    ASSERT_EQ(limp.size(), 1u);
    EXPECT_EQ(limp[0]->gameObject->transform.parent(), plane) << "beside where the swimmer was";
    EXPECT_NEAR(glm::length(limp[0]->gameObject->transform.position() - at), 0, 1e-4f);
    ASSERT_EQ(limp[0]->bodyParts.size(), pose.size());
    for (size_t i = 0; i < pose.size(); i++)
        EXPECT_NEAR(glm::length(limp[0]->bodyParts[i]->gameObject->transform.position() - pose[i]), 0, 0.1f)
            << "part " << i << " starts on its bone (it has drifted one frame since)";
    EXPECT_EQ(scene().Find("Swimmer"), nullptr) << "the swimmer is replaced";
    EXPECT_NE(limp[0]->gameObject->GetComponent<FoodObject>(), nullptr) << "and the limp body is edible";
}

TEST_F(SeaTest, SwimmerEatenWholeNeverGoesLimp) {
    GameObject* swimmer = Lay("Swimmer");
    rig.Frames(1);
    Bite(swimmer->GetComponent<FoodObject>());
    // Being eaten came first, so neither the hit inside Bite nor this second one may leave a
    // ragdoll.
    swimmer->GetComponent<FoodObject>()->GetHit();
    rig.Frames(2);
    EXPECT_EQ(Live<HumanRagdollController>(), 0u);
}

TEST_F(SeaTest, RiderFallsLimpWhenTheBoatIsHitUnlessEatenFirst) {
    struct Case {
        const char* what;
        bool eatRiderFirst, removeRiderFirst, eatBoat;
        size_t limpBodies;
    };
    const Case cases[] = {
        {"ramming the boat", false, false, false, 1},
        {"eating the boat", false, false, true, 1},
        {"rider eaten off the boat first", true, false, false, 0},
        {"rider already gone when the boat is hit", false, true, false, 0},
    };
    for (const Case& c : cases) {
        // Set-up has already run once before the test body; running it again gives each case a new
        // sea, so that a limp body left by one case is not counted in the next.
        SetUp();
        GameObject* boat = Lay("CrewedRowBoat", {4, 0, 0});
        rig.Frames(1);
        auto* boatFood = boat->GetComponent<FoodObject>();
        std::vector<HumanController*> riders;
        boat->GetComponentsInChildren(riders);
        ASSERT_EQ(riders.size(), 1u) << c.what;
        HumanController* rider = riders[0];
        EXPECT_EQ(rider->vehicle, boatFood);
        const glm::vec3 riderAt = rider->transform().position();
        if (c.eatRiderFirst) Bite(rider->foodObject);
        if (c.removeRiderFirst) scene().Destroy(rider->gameObject);
        rig.Frames(1);
        if (c.eatBoat) Bite(boatFood);
        else boatFood->GetHit();
        boatFood->GetHit();
        rig.Frames(1);
        auto limp = scene().FindComponents<HumanRagdollController>();
        ASSERT_EQ(limp.size(), c.limpBodies) << c.what;
        if (!limp.empty()) {
            EXPECT_EQ(limp[0]->gameObject->transform.parent(), plane) << c.what << ": under the boat's plane";
            EXPECT_NEAR(glm::length(limp[0]->gameObject->transform.position() - riderAt), 0, 1e-3f) << c.what;
        }
    }
}

TEST_F(SeaTest, LimpBodyCopiesOnlyThePartsItHas) {
    GameObject* body = Lay("Ragdoll");
    auto* limp = body->GetComponent<HumanRagdollController>();
    ASSERT_EQ(limp->bodyParts.size(), 4u);
    struct Case {
        size_t pose;
        bool warns;
    };
    // Against four parts, a pose of 4 fits, one of 6 places the first four and logs a warning, and
    // one of 2 moves parts 0 and 1 and leaves 2 and 3 alone.
    for (const Case& c : {Case{4, false}, Case{6, true}, Case{2, false}}) {
        std::vector<glm::vec3> positions;
        std::vector<glm::quat> rotations;
        for (size_t i = 0; i < c.pose; i++) {
            // The size of the pose is added to x so that each case asks for new places: part 1
            // goes to 14, then 16, then 12. A pose left from the case before would not pass.
            positions.emplace_back(float(i) * 10.0f + float(c.pose), 1, 2);
            rotations.push_back(Transform::Euler({0, float(i) * 20.0f, 0}));
        }
        std::vector<glm::vec3> before;
        for (Rigidbody* part : limp->bodyParts) before.push_back(part->gameObject->transform.position());
        LogLines log;
        limp->SetBones(positions, rotations);
        EXPECT_EQ(log.Count("limp body"), c.warns ? 1 : 0) << c.pose;
        for (size_t i = 0; i < 4; i++) {
            const glm::vec3 now = limp->bodyParts[i]->gameObject->transform.position();
            if (i < c.pose) {
                EXPECT_NEAR(glm::length(now - positions[i]), 0, 1e-4f) << c.pose << " part " << i;
                EXPECT_NEAR(glm::dot(limp->bodyParts[i]->gameObject->transform.rotation(), rotations[i]), 1, 1e-4f);
            } else {
                EXPECT_EQ(now, before[i]) << "a part past the pose keeps its place";
            }
        }
    }
}

TEST_F(SeaTest, LimpBodyEatenFollowsTheMouthAndGoesWithItsRoot) {
    GameObject* body = Lay("Ragdoll");
    rig.Frames(1);
    auto* limp = body->GetComponent<HumanRagdollController>();
    for (Rigidbody* part : limp->bodyParts) EXPECT_FALSE(part->isKinematic) << "limp: physics moves it";
    // Only the eatable question is asked here, without a hit, and that alone switches the parts to
    // kinematic.
    body->GetComponent<FoodObject>()->bEatable(1000);
    for (Rigidbody* part : limp->bodyParts) EXPECT_TRUE(part->isKinematic);

    GameObject* other = Lay("Ragdoll");
    rig.Frames(1);
    // Only the root is destroyed, and the controller has to notice and remove itself. The one
    // still counted is the first body, eaten but not destroyed.
    scene().Destroy(other->GetComponent<HumanRagdollController>()->root);
    rig.Frames(2);
    EXPECT_EQ(Live<HumanRagdollController>(), 1u) << "the body whose root went removed itself";
}

TEST_F(SeaTest, SwimmerWhoseRootIsGoneRemovesItself) {
    GameObject* swimmer = Lay("Swimmer");
    rig.Frames(1);
    scene().Destroy(swimmer->GetComponent<HumanController>()->root);
    rig.Frames(2);
    EXPECT_EQ(Live<HumanSwimController>(), 0u);
}

TEST_F(SeaTest, BoatWhoseRiderIsNotAPersonSailsEmpty) {
    PreyTemplate loop;
    loop.name = "BoatOnBoat";
    loop.sizeR = 3;
    loop.behaviour = "boat";
    // The template names itself as its rider, so laying the rider unchecked would never end. One
    // log line and a spawn count of 1 show that the rider was refused before it was laid.
    loop.rider = "BoatOnBoat";
    library->Register(loop);
    LogLines log;
    GameObject* boat = Lay("BoatOnBoat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(log.Count("sails empty"), 1);
    EXPECT_EQ(library->spawned, 1);
}
