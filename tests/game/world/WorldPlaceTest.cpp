// The short way to a world place under food planes and flyer roots must give the very numbers the
// matrix chain gives (the pacer's choices and the flyers' paths depend on them to the last bit), and
// must leave the short way whenever a level is turned or scaled.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "game/behaviours/PreyTestRig.h"
#include "game/world/WorldPlace.h"

using preytest::SeaTest;

namespace {
struct Level {
    glm::vec3 at;
    glm::quat turn{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};
};
}  // namespace

TEST_F(SeaTest, AWorldPlaceUnderAChainIsTheMatrixChainsToTheLastBit) {
    const glm::quat tilted = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    struct Case {
        const char* what;
        std::vector<Level> chain;  // from the top down
        bool movedOnly;
    };
    const Case cases[] = {
        {"a food plane", {{{0, 0, 40.3f}}}, true},
        {"a plane far out, where the float grid is coarse", {{{0, 0, 98765.43f}}}, true},
        {"a flyer's root in its plane", {{{0, 0, -1234.567f}}, {{-7.1f, 0.2f, 3.3f}}}, true},
        {"three levels with thirds and tenths", {{{0.1f, 0, 1.0f / 3}}, {{-0.3f, 2.7f, 0.7f}}, {{1e-3f, -1e-4f, 5.5f}}}, true},
        {"a turned plane", {{{0, 0, 40}, tilted}}, false},
        {"a scaled plane", {{{0, 0, 40}, {1, 0, 0, 0}, {2, 2, 2}}}, false},
        {"moved levels under a turned top", {{{3, 0, 40}, tilted}, {{1.5f, 0.25f, -2}}}, false},
        {"a turned level under a moved one", {{{3, 0, 40}}, {{1.5f, 0.25f, -2}, tilted}}, false},
    };
    Random random(77);
    for (const Case& c : cases) {
        GameObject* parent = nullptr;
        for (const Level& l : c.chain) {
            parent = scene().CreateObject("Level", parent);
            parent->transform.SetLocalPosition(l.at);
            parent->transform.SetLocalRotation(l.turn);
            parent->transform.SetLocalScale(l.scale);
        }
        glm::vec3 offset;
        EXPECT_EQ(WorldPlace::MovedOnly(parent->transform, offset), c.movedOnly) << c.what;
        const WorldPlace::Under under(*parent);
        GameObject* point = scene().CreateObject("Point", parent);
        int differing = 0;
        for (int i = 0; i < 300; i++) {
            point->transform.SetLocalPosition({random.Range(-60.0f, 60.0f), random.Range(-3.0f, 8.0f), random.Range(-60.0f, 60.0f)});
            if (i == 0) point->transform.SetLocalPosition({-0.0f, 0.0f, -0.0f});
            const glm::vec3 expected = point->transform.position();
            const glm::vec3 got = under(point->transform.localPosition());
            differing += (got.x != expected.x || got.y != expected.y || got.z != expected.z) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << c.what;
        GameObject* top = parent;
        while (top->transform.parent()) top = top->transform.parent();
        scene().Destroy(top);
    }
}

// The pacer and the bot walk their lists with one Walker a pass: runs of neighbours share a parent,
// the parent changes now and then, and some objects have none.
TEST_F(SeaTest, AWalkerGivesEveryObjectItsOwnWorldPlaceWhateverParentItHas) {
    const glm::quat tilted = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.2f, 1, -0.4f)));
    GameObject* plane = scene().CreateObject("Plane");
    plane->transform.SetLocalPosition({0.3f, 0, 77.7f});
    GameObject* turned = scene().CreateObject("Turned");
    turned->transform.SetLocalPosition({-4, 1, 12});
    turned->transform.SetLocalRotation(tilted);
    GameObject* root = scene().CreateObject("Root", plane);  // a flyer's root, two levels down
    root->transform.SetLocalPosition({2.5f, 0.1f, -3.3f});
    GameObject* const parents[] = {plane, plane, plane, nullptr, turned, turned, root, plane, nullptr, root, turned};
    Random random(5);
    std::vector<GameObject*> objects;
    for (GameObject* parent : parents) {
        GameObject* o = scene().CreateObject("Object", parent);
        o->transform.SetLocalPosition({random.Range(-50.0f, 50.0f), random.Range(-2.0f, 6.0f), random.Range(-50.0f, 50.0f)});
        objects.push_back(o);
    }
    for (int pass = 0; pass < 2; pass++) {
        WorldPlace::Walker walker;
        for (size_t i = 0; i < objects.size(); i++) {
            const glm::vec3 got = walker.WorldOf(objects[i]->transform), expected = objects[i]->transform.position();
            EXPECT_TRUE(got.x == expected.x && got.y == expected.y && got.z == expected.z) << "object " << i << " pass " << pass;
        }
        plane->transform.SetLocalPosition(plane->transform.localPosition() + glm::vec3(0, 0, -40));  // recentred
    }
}

// The pacer keeps every parent of a frame's share for the whole frame: the prey of a plane come back
// in any order among those of other planes, now and then in runs, now and then more planes than it
// keeps room for. The walk after a Clear begins under the parent the last one ended under, which
// has moved in between.
TEST_F(SeaTest, AKeptWalkerGivesEachObjectItsMatrixPlaceInAnyOrderAndPastItsRoom) {
    const glm::quat tilted = glm::angleAxis(0.4f, glm::normalize(glm::vec3(-0.3f, 1, 0.5f)));
    std::vector<GameObject*> parents;
    for (int i = 0; i < WorldPlace::KeptWalker::kKept + 5; i++) {
        GameObject* p = scene().CreateObject("Plane");
        p->transform.SetLocalPosition({0.1f * static_cast<float>(i), 0, 37.3f + 51.7f * static_cast<float>(i)});
        if (i % 7 == 3) p->transform.SetLocalRotation(tilted);
        if (i % 5 == 4) parents.push_back(scene().CreateObject("Root", p));  // a level down
        parents.push_back(p);
    }
    parents.push_back(nullptr);
    Random random(11);
    std::vector<GameObject*> objects;
    GameObject* parent = parents.front();
    for (int i = 0; i < 300; i++) {
        if (i == 0 || i + 1 == 300) parent = parents.front();
        else if (random.Range(0, 3) != 0) parent = parents[static_cast<size_t>(random.Range(0, static_cast<int>(parents.size())))];
        GameObject* o = scene().CreateObject("Object", parent);
        o->transform.SetLocalPosition({random.Range(-50.0f, 50.0f), random.Range(-2.0f, 6.0f), random.Range(-50.0f, 50.0f)});
        objects.push_back(o);
    }
    WorldPlace::KeptWalker walker;
    for (int pass = 0; pass < 3; pass++) {
        walker.Clear();
        int differing = 0;
        for (GameObject* o : objects) {
            const glm::vec3 got = walker.WorldOf(o->transform), expected = o->transform.position();
            differing += got.x == expected.x && got.y == expected.y && got.z == expected.z ? 0 : 1;
        }
        EXPECT_EQ(differing, 0) << "pass " << pass;
        // Between walks the planes move (the world recentres) and one turns.
        for (GameObject* p : parents)
            if (p && !p->transform.parent()) p->transform.SetLocalPosition(p->transform.localPosition() + glm::vec3(0, 0, -40));
        parents.front()->transform.SetLocalRotation(tilted);
    }
}
