/*
 * Checks that the shapes the physics world keeps for moving and turning colliders equal, bit for
 * bit, the ones the colliders work out from their transforms. Both tests follow one loop: change a
 * transform, step the world so that it takes the change in, then cast rays at the collider. Each
 * ray is answered twice, by the world's RayCast and by RayShape on the collider's own WorldShape,
 * and distance and normal must agree to the last bit. A box query then checks the bounds the world
 * holds. The first test turns colliders of several kinds or their parents; the second moves and
 * turns a sphere while its parent holds still, and also counts how many colliders the world
 * updated.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "PhysicsTestScene.h"
#include "engine/core/SameBits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SphereCollider.h"

namespace {

// A collider that turns (or whose parent turns) is made again at every step by the world's own
// sums; whatever way it faces and however its object is scaled, mirrored or flattened, the world
// must hold the very form the collider itself gives for its transform, to the last bit.
struct TurnCase {
    const char* name;
    // Adds the collider to the object it is given and returns it, so the test can ask it for its
    // shape later.
    std::function<Collider*(GameObject*)> make;
    glm::vec3 scale;        // the collider's object
    glm::vec3 parentScale;  // {0,0,0}: no parent
    glm::vec3 position;
    // Chooses which transform is turned at each step. It has an effect only when the row has a
    // parent; otherwise the object itself turns.
    bool parentTurns;
};

class TurningForm : public testing::TestWithParam<TurnCase> {};

TEST_P(TurningForm, IsTheFormItsTransformGivesAtEveryStep) {
    const TurnCase& c = GetParam();
    GameObject* parent = nullptr;
    GameObject* thing = nullptr;
    Collider* collider = nullptr;
    PhysicsTestScene test([&](Scene& s) {
        // Only a scale of zero on all three axes means no parent. In that case the pointer stays
        // null and the object is created at the root.
        if (c.parentScale != glm::vec3(0)) {
            parent = s.CreateObject("parent");
            parent->transform.SetLocalPosition({3.1f, 0.7f, -1.9f});
            parent->transform.SetLocalEulerAngles({17, 41, -9});
            parent->transform.SetLocalScale(c.parentScale);
        }
        thing = s.CreateObject("thing", parent);
        thing->transform.SetLocalPosition(c.position);
        thing->transform.SetLocalScale(c.scale);
        collider = c.make(thing);
    });
    // Rays that miss on both sides are skipped, so a case could pass without comparing anything.
    // The count rules that out: of 30 steps with 6 rays each, more than 30 rays must hit.
    int hits = 0;
    for (int k = 1; k <= 30; k++) {
        const float a = float(k);
        Transform& turning = c.parentTurns && parent ? parent->transform : thing->transform;
        // The parts are w, x, y, z. Each swings at its own rate with k, so the steps face quite
        // different ways yet are the same in every run; normalize makes the result a true
        // rotation.
        turning.SetLocalRotation(glm::normalize(glm::quat(std::cos(a * 0.7f), std::sin(a * 1.3f), std::cos(a * 2.9f) * 0.4f, std::sin(a * 0.31f))));
        // Now and then the turn is a plain quarter turn or none at all, whose matrices have exact zeros.
        if (k % 7 == 0) turning.SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (k % 11 == 0) turning.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        // The world takes in the new transform during the step, so the rays have to come after it.
        test.Step();
        const Shape own = collider->WorldShape();
        const glm::vec3 centre = own.center;
        // Offsets from the shape's centre. Each ray points straight back along its offset, so it
        // is aimed at the centre from a different side, and 20 is far enough to reach it from all
        // of them.
        for (const glm::vec3& from : {glm::vec3(6, 0.3f, 0.2f), glm::vec3(-0.4f, 5, 0.7f), glm::vec3(0.2f, -0.3f, -6),
                                      glm::vec3(-4, -3, 2), glm::vec3(0, 0, 5), glm::vec3(-5, 0, 0)}) {
            // The unit direction as RayCast makes it.
            const glm::vec3 origin = centre + from, dir = -from / glm::length(-from);
            float expected = 0;
            glm::vec3 expectedNormal;
            const bool shouldHit = RayShape(own, origin, dir, 20, expected, expectedNormal);
            RaycastHit hit;
            const bool didHit = test.world().RayCast(origin, -from, 20, hit);
            ASSERT_EQ(didHit, shouldHit) << c.name << " step " << k;
            if (!didHit) continue;
            hits++;
            // Bits are compared because == treats 0 and -0 as equal and would let a wrong sign
            // through.
            EXPECT_EQ(std::memcmp(&hit.distance, &expected, sizeof expected), 0) << c.name << " step " << k;
            EXPECT_TRUE(SameBits(hit.normal, expectedNormal)) << c.name << " step " << k;
        }
        // The world's box around it is the collider's own, so a query box just inside it finds it.
        const Bounds b = collider->bounds();
        // The parent has no collider, so the count must be exactly 1.
        EXPECT_EQ(test.world().OverlapBox(b.center, b.extents * 0.999f).size(), 1u) << c.name << " step " << k;
    }
    EXPECT_GT(hits, 30) << c.name;
}

// A sphere under a parent that holds still: only its own object is listed as it moves. Under parents
// of every kind (none, a plain moved one, turned and stretched, mirrored, flattened), a sphere that
// moves, turns, or does both from step to step (through exact zeros and minus zeros) is the form its
// transform gives, to the last bit, and it is the only collider made again.
struct StillParentCase {
    const char* name;
    // When false, the parent fields of the row are not used.
    bool hasParent;
    glm::vec3 parentPosition;
    glm::quat parentRotation;
    glm::vec3 parentScale;
    glm::vec3 scale;
};

class UnderAStillParent : public testing::TestWithParam<StillParentCase> {};

TEST_P(UnderAStillParent, MovingAndTurningSphereIsTheFormItsTransformGives) {
    const StillParentCase& c = GetParam();
    GameObject* thing = nullptr;
    SphereCollider* sphere = nullptr;
    // The parent is needed only during setup: nothing touches it afterwards, which is what keeps
    // it still.
    PhysicsTestScene test([&](Scene& s) {
        GameObject* parent = nullptr;
        if (c.hasParent) {
            parent = s.CreateObject("parent");
            parent->transform.SetLocalPosition(c.parentPosition);
            parent->transform.SetLocalRotation(c.parentRotation);
            parent->transform.SetLocalScale(c.parentScale);
        }
        thing = s.CreateObject("thing", parent);
        thing->transform.SetLocalScale(c.scale);
        sphere = thing->AddComponent<SphereCollider>();
        sphere->SetRadius(0.8f);
    });
    for (int k = 1; k <= 40; k++) {
        const float a = float(k);
        Transform& t = thing->transform;
        // Some steps only move it, some only turn it, the rest do both.
        if (k % 3 != 1) {
            glm::vec3 p(std::sin(a * 0.9f) * 3.0f, std::cos(a * 0.4f) * 2.0f, a * 0.05f - 1.0f);
            // Minus zeros catch shortcuts in the sums: -0 + 0 gives +0, so leaving out an addition
            // of zero keeps a sign that the full sum would lose. Such a step follows ordinary
            // positions, so old values left behind would show as well.
            if (k % 5 == 0) p = glm::vec3(-0.0f, 0.0f, -0.0f);
            if (k % 8 == 0) p.y = -0.0f;
            t.SetLocalPosition(p);
        }
        if (k % 3 != 2) {
            glm::quat q = glm::normalize(glm::quat(std::cos(a * 0.3f), std::sin(a * 1.7f), 0.2f, std::cos(a * 0.8f)));
            if (k % 7 == 0) q = glm::quat(1, 0, 0, 0);
            // The same rotation as the plain identity, differing only in the signs of two zeros.
            if (k % 9 == 0) q = glm::quat(1, -0.0f, 0, -0.0f);
            t.SetLocalRotation(q);
        }
        test.Step();
        const Shape own = sphere->WorldShape();
        for (const glm::vec3& from : {glm::vec3(6, 0.3f, 0.2f), glm::vec3(-0.4f, 5, 0.7f), glm::vec3(0.2f, -0.3f, -6)}) {
            const glm::vec3 origin = own.center + from, dir = -from / glm::length(-from);
            float expected = 0;
            glm::vec3 expectedNormal;
            const bool shouldHit = RayShape(own, origin, dir, 20, expected, expectedNormal);
            RaycastHit hit;
            ASSERT_EQ(test.world().RayCast(origin, -from, 20, hit), shouldHit) << c.name << " step " << k;
            // Both sides agree that the ray misses, so there is no distance or normal to compare.
            if (!shouldHit) continue;
            EXPECT_EQ(std::memcmp(&hit.distance, &expected, sizeof expected), 0)
                << c.name << " step " << k << ": " << hit.distance << " for " << expected;
            EXPECT_TRUE(SameBits(hit.normal, expectedNormal)) << c.name << " step " << k;
        }
        const Bounds b = sphere->bounds();
        EXPECT_EQ(test.world().OverlapBox(b.center, b.extents * 0.999f).size(), 1u) << c.name << " step " << k;
        // Only the sphere itself was looked at again.
        EXPECT_EQ(test.world().ChangedLastStep(), 1u) << c.name << " step " << k;
    }
}

// An odd number of negative factors mirrors. The parents scaled {2, -2, 2} and {1, -1, 1} both do,
// and the children under them have one negative factor of their own, so parent and child together
// are not mirrored. The flattened row has a zero factor, so its matrix cannot be inverted.
INSTANTIATE_TEST_SUITE_P(
    Parents, UnderAStillParent,
    testing::Values(
        StillParentCase{"at the root", false, {}, glm::quat(1, 0, 0, 0), {1, 1, 1}, {1, 1, 1}},
        StillParentCase{"under a plain plane", true, {12, -3, 40}, glm::quat(1, 0, 0, 0), {1, 1, 1}, {1.2f, 1.2f, 1.2f}},
        StillParentCase{"under a plane at minus zero", true, {-0.0f, 0, -0.0f}, glm::quat(1, 0, 0, 0), {1, 1, 1}, {1, 1, 1}},
        StillParentCase{"under a turned, stretched parent", true, {3.1f, 0.7f, -1.9f},
                        glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f)), {1.3f, 0.8f, 1.1f}, {0.9f, 1.4f, 1}},
        StillParentCase{"under a plane of twice the size", true, {-5, 1, 7}, glm::quat(1, 0, 0, 0), {2, -2, 2},
                        {0.7f, 1.3f, -1.1f}},
        StillParentCase{"under a mirrored parent", true, {1, 2, 3}, glm::quat(1, 0, 0, 0), {1, -1, 1}, {-1, 1, 1.5f}},
        StillParentCase{"flattened under a parent", true, {1, 2, 3}, glm::normalize(glm::quat(0.7f, 0, 0.7f, 0)), {2, 2, 2},
                        {1.2f, 0, 1.2f}}),
    [](const testing::TestParamInfo<StillParentCase>& info) {
        // Test names may hold only letters, digits and underscores, so "at the root" becomes
        // at_the_root. Two rows must still differ after that.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Sets only the radius and leaves the centre as the collider starts out, unlike the row further
// down that sets it to minus zeros.
Collider* CentredSphere(GameObject* o) {
    auto* s = o->AddComponent<SphereCollider>();
    s->SetRadius(0.7f);
    return s;
}

// After the maker come the object's scale, the parent's scale, the position and whether the parent
// turns. Two negative factors, as in {-1, 1, -1}, amount to a half turn about y and not to a
// mirror image; {-1, 1, -1.5} under a parent of {1, -1, 1} has three and does mirror.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TurningForm,
    testing::Values(
        TurnCase{"centred sphere at the root", CentredSphere, {1, 1, 1}, {0, 0, 0}, {1.5f, -2, 0.25f}, false},
        TurnCase{"centred sphere, stretched", CentredSphere, {1.3f, 0.6f, 2.1f}, {0, 0, 0}, {1.5f, -2, 0.25f}, false},
        TurnCase{"centred sphere on its parent's origin", CentredSphere, {1, 1, 1}, {1, 1, 1}, {-0.0f, 0, -0.0f}, false},
        TurnCase{"centred sphere at minus zero, mirrored", CentredSphere, {-1, 1, -1}, {0, 0, 0}, {-0.0f, 0, -0.0f}, false},
        TurnCase{"centred sphere under a turning parent", CentredSphere, {0.9f, 1.2f, 1}, {1.3f, 0.8f, 1.1f},
                 {0.4f, -1.1f, 2}, true},
        TurnCase{"centred sphere, mirrored", CentredSphere, {-1, 1, -1.5f}, {1, -1, 1}, {0.4f, 0.2f, -0.7f}, false},
        TurnCase{"centred sphere flattened to a disc", CentredSphere, {1.2f, 0, 1.2f}, {0, 0, 0}, {2, 1, 0}, false},
        TurnCase{"sphere off its origin", [](GameObject* o) {
                     auto* s = o->AddComponent<SphereCollider>();
                     // An offset centre is carried round as the object turns, so here the rotation
                     // moves the sphere, which it does not do for a sphere centred on its object.
                     s->SetCenter({0.3f, -0.2f, 0.45f});
                     s->SetRadius(0.6f);
                     return static_cast<Collider*>(s);
                 }, {1.1f, 0.9f, 1}, {1.3f, 0.8f, 1.1f}, {0.4f, -1.1f, 2}, false},
        TurnCase{"sphere with a centre of minus zeros", [](GameObject* o) {
                     auto* s = o->AddComponent<SphereCollider>();
                     s->SetCenter({-0.0f, -0.0f, -0.0f});
                     return static_cast<Collider*>(s);
                 }, {1, 1, 1}, {1, 1, 1}, {-0.0f, 0, 0}, false},
        TurnCase{"capsule", [](GameObject* o) {
                     auto* s = o->AddComponent<CapsuleCollider>();
                     s->SetCenter({-0.2f, 0.1f, 0.3f});
                     s->SetDirection(2);
                     s->SetHeight(2.6f);
                     return static_cast<Collider*>(s);
                 }, {1, 1.4f, 0.8f}, {1.3f, 0.8f, 1.1f}, {0.4f, -1.1f, 2}, true},
        TurnCase{"box", [](GameObject* o) {
                     // Three different side lengths, so swapped axes would show. The object turns
                     // under a parent stretched by {1.3, 0.8, 1.1}, and a turn followed by an
                     // uneven stretch is in general skewed, no longer just a rotation and a scale.
                     auto* s = o->AddComponent<BoxCollider>();
                     s->SetCenter({0.1f, 0.2f, -0.3f});
                     s->SetSize({1.5f, 0.7f, 2.2f});
                     return static_cast<Collider*>(s);
                 }, {1, 1.4f, 0.8f}, {1.3f, 0.8f, 1.1f}, {0.4f, -1.1f, 2}, false}),
    [](const testing::TestParamInfo<TurnCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
