#include <gtest/gtest.h>

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"

// World places are worked out without building the 4x4 matrices; they must still be the very
// numbers the matrix chain gives (the game's runs repeat to the bit on them), signed zeros included.
namespace {
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::mat4& a, const glm::mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A level's translate-rotate-scale matrix the plain way.
glm::mat4 ReferenceLocal(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * t.localScale().x, 0.0f);
    local[1] = glm::vec4(r[1] * t.localScale().y, 0.0f);
    local[2] = glm::vec4(r[2] * t.localScale().z, 0.0f);
    local[3] = glm::vec4(t.localPosition(), 1.0f);
    return local;
}

// The chain the plain way: each level's matrix, multiplied from the top down.
glm::mat4 Reference(const Transform& t) {
    const glm::mat4 local = ReferenceLocal(t);
    return t.parent() ? Reference(t.parent()->transform) * local : local;
}

struct Level {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

class TransformChain : public ::testing::Test {
protected:
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.RegisterScene(0, "t", [](Scene&) {});
        engine.LoadScene(0);
        engine.Tick(0.01);
        scene = engine.ActiveScene();
    }
    GameObject* Build(const std::vector<Level>& levels) {
        GameObject* above = nullptr;
        for (const Level& l : levels) {
            GameObject* o = scene->CreateObject("level", above);
            o->transform.SetLocalPosition(l.position);
            o->transform.SetLocalRotation(l.rotation);
            o->transform.SetLocalScale(l.scale);
            above = o;
        }
        return above;
    }
    void ExpectMatchesTheMatrixChain(const Transform& t, const glm::vec3& point, const char* what) {
        const glm::mat4 world = Reference(t);
        EXPECT_TRUE(SameBits(t.LocalToWorld(), world)) << what;
        // The axes alone, which the physics world reads of a turning collider.
        const glm::mat3 axes = t.LocalAxes();
        const glm::mat4 local = ReferenceLocal(t);
        for (int c = 0; c < 3; c++) EXPECT_TRUE(SameBits(axes[c], glm::vec3(local[c]))) << what << " axis " << c;
        EXPECT_TRUE(SameBits(t.TransformPoint(point), glm::vec3(world * glm::vec4(point, 1.0f)))) << what;
        if (t.parent()) {
            const glm::mat4 above = Reference(t.parent()->transform);
            EXPECT_TRUE(SameBits(t.position(), glm::vec3(above * glm::vec4(t.localPosition(), 1.0f)))) << what;
        } else {
            EXPECT_TRUE(SameBits(t.position(), t.localPosition())) << what;
        }
    }
};
}  // namespace

TEST_F(TransformChain, WorldPlacesAreTheMatrixChainsToTheBit) {
    const glm::quat unturned(1, 0, 0, 0), negativeZeros(1, -0.0f, 0.0f, -0.0f);
    const glm::vec3 one(1), zero(0.0f), minusZero(-0.0f);
    // Chains that hit the shortcuts (an unturned level, one with -0 in its rotation, a lone
    // object, a chain deeper than the loop keeps) and ones that do not.
    struct Case {
        const char* what;
        std::vector<Level> levels;
    };
    const std::vector<Case> cases = {
        {"lone", {{{3, -2, 7}, Transform::Euler({10, 20, 30}), {2, 2, 2}}}},
        {"under an unturned plane", {{{0, 0, 40}, unturned, one}, {{1.5f, -0.25f, 3}, Transform::Euler({0, 90, 0}), one}}},
        {"signed zeros", {{minusZero, negativeZeros, one}, {zero, unturned, one}, {minusZero, unturned, {1, -1, 1}}}},
        {"minus-zero turn at the leaf, mirrored", {{{2, 0, 1}, unturned, one}, {minusZero, negativeZeros, {1, -1, 1}}}},
        {"turned and scaled", {{{5, 1, -3}, Transform::Euler({0, 12, 3}), {1.2f, 0.8f, 1}}, {{-1, 2, 0.5f}, Transform::Euler({45, 0, 0}), {3, 3, 3}}, {{0.1f, 0.2f, 0.3f}, Transform::Euler({1, 2, 3}), one}}},
    };
    for (const Case& c : cases) {
        const GameObject* leaf = Build(c.levels);
        ExpectMatchesTheMatrixChain(leaf->transform, {0.5f, -1.0f, 2.0f}, c.what);
        ExpectMatchesTheMatrixChain(leaf->transform, {minusZero}, c.what);
    }

    Random random(17);
    for (int depth : {2, 3, 9, 12}) {
        std::vector<Level> levels;
        for (int i = 0; i < depth; i++) {
            const bool plain = random.Range(0, 3) == 0;
            levels.push_back({random.InsideUnitSphere() * 50.0f,
                              plain ? unturned : Transform::Euler(random.InsideUnitSphere() * 180.0f),
                              plain ? one : glm::vec3(random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f))});
        }
        const GameObject* leaf = Build(levels);
        for (const GameObject* o = leaf; o; o = o->transform.parent())
            ExpectMatchesTheMatrixChain(o->transform, random.InsideUnitSphere() * 10.0f, "random chain");
    }
}

TEST_F(TransformChain, SettingAWorldPlaceUsesTheParentsInverseEvenWhenTheParentMoves) {
    GameObject* root = Build({{{0, 0, 40}, Transform::Euler({0, 30, 0}), {2, 2, 2}}});
    GameObject* child = scene->CreateObject("child", root);
    // The same parent several times over, then another, then the first one moved: each answer is
    // the one the full inverse of the parent's matrix at that moment gives.
    for (int round = 0; round < 3; round++) {
        for (const glm::vec3& to : {glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 41), glm::vec3(0.0f)}) {
            child->transform.SetPosition(to);
            const glm::mat4 inverse = glm::inverse(Reference(root->transform));
            EXPECT_TRUE(SameBits(child->transform.localPosition(), glm::vec3(inverse * glm::vec4(to, 1.0f)))) << round;
            EXPECT_NEAR(glm::length(child->transform.position() - to), 0.0f, 1e-4f);
        }
        GameObject* other = Build({{{9, 9, 9}, Transform::Euler({5, 5, 5}), {1, 1, 1}}});
        scene->CreateObject("other child", other)->transform.SetPosition({1, 1, 1});
        glm::vec3 moved = root->transform.localPosition();
        moved.x += 1.0f;
        root->transform.SetLocalPosition(moved);
        root->transform.SetLocalRotation(Transform::Euler({0, 30.0f + 10.0f * float(round), 0}));
    }
}
