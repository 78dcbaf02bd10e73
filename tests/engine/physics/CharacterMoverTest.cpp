#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"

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

}  // namespace
