#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpatialGrid.h"

namespace {

using NamePair = std::pair<std::string, std::string>;

NamePair Ordered(const std::string& a, const std::string& b) { return a < b ? NamePair{a, b} : NamePair{b, a}; }

// Keeps the contacts its object is in: those told this step, and those open (entered, not exited).
struct ContactBook {
    std::set<NamePair> thisStep, open;
};

class ContactKeeper : public Component {
public:
    ContactBook* book = nullptr;
    void OnTriggerEnter(Collider& other) override {
        book->open.insert(Key(other));
        book->thisStep.insert(Key(other));
    }
    void OnTriggerStay(Collider& other) override { book->thisStep.insert(Key(other)); }
    void OnTriggerExit(Collider& other) override { book->open.erase(Key(other)); }

private:
    NamePair Key(Collider& other) const { return Ordered(gameObject->name, other.gameObject->name); }
};

// Slides a kinematic body along a line, one hop per physics step.
class Drifter : public Component {
public:
    glm::vec3 hop{0, 0, 0};
    void PhysicsStep() override {
        auto* body = gameObject->GetComponent<Rigidbody>();
        body->MovePosition(body->position() + hop);
    }
};

struct FieldCase {
    unsigned seed;
    float cellSize;
    int count;
};

// Colliders of every kind, some turned, some scaled, some big enough to stay out of the grid.
void BuildField(Scene& s, const FieldCase& p, ContactBook& book) {
    std::mt19937 rng(p.seed);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < p.count; i++) {
        GameObject* o = s.CreateObject("c" + std::to_string(i));
        o->transform.localPosition = {u(rng) * 40 - 20, u(rng) * 6 - 3, u(rng) * 80};
        o->transform.localRotation = glm::normalize(glm::quat(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f));
        o->transform.localScale = glm::vec3(0.5f + u(rng));
        const float kind = u(rng);
        Collider* c;
        if (kind < 0.35f) {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->radius = 0.3f + u(rng) * 2;
            c = sphere;
        } else if (kind < 0.7f) {
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {0.5f + u(rng) * 3, 0.5f + u(rng) * 3, 0.5f + u(rng) * 3};
            if (u(rng) < 0.03f) box->size = {60, 1, 60};
            c = box;
        } else {
            auto* cap = o->AddComponent<CapsuleCollider>();
            cap->radius = 0.2f + u(rng);
            cap->height = u(rng) * 5;
            cap->direction = int(u(rng) * 3) % 3;
            c = cap;
        }
        c->isTrigger = u(rng) < 0.5f;
        if (u(rng) < 0.3f) {
            o->AddComponent<Rigidbody>()->isKinematic = true;
            if (u(rng) < 0.5f) o->AddComponent<Drifter>()->hop = {u(rng) - 0.5f, 0, u(rng) * 2 - 1};
        }
        o->AddComponent<ContactKeeper>()->book = &book;
    }
}

class BroadPhase : public testing::TestWithParam<FieldCase> {};

TEST_P(BroadPhase, FindsTheSameContactsAsCheckingEveryPair) {
    const FieldCase& p = GetParam();
    ContactBook book;
    Engine engine;
    engine.RegisterScene(0, "field", [&](Scene& s) {
        s.System<PhysicsWorld>().SetCellSize(p.cellSize);
        BuildField(s, p, book);
    });
    engine.LoadScene(0);
    std::vector<Collider*> all;
    size_t seen = 0;
    for (int step = 1; step <= 6; step++) {
        book.thisStep.clear();
        engine.Tick(0.02);
        all = engine.ActiveScene()->FindComponents<Collider>();
        std::vector<Shape> shapes;
        for (Collider* c : all) shapes.push_back(c->WorldShape());
        std::set<NamePair> expected;
        for (size_t i = 0; i < all.size(); i++)
            for (size_t j = i + 1; j < all.size(); j++) {
                Collider* a = all[i];
                Collider* b = all[j];
                if (!a->isTrigger && !b->isTrigger) continue;
                if (!a->attachedRigidbody() && !b->attachedRigidbody()) continue;
                if (ShapesOverlap(shapes[i], shapes[j]))
                    expected.insert(Ordered(a->gameObject->name, b->gameObject->name));
            }
        EXPECT_EQ(book.thisStep, expected) << "step " << step;
        EXPECT_EQ(book.open, expected) << "step " << step;
        seen += expected.size();
    }
    EXPECT_GT(seen, 30u) << "the field should be dense enough to mean something";

    // Overlap queries agree with checking every collider too.
    std::mt19937 rng(p.seed + 1);
    std::uniform_real_distribution<float> u(0, 1);
    for (int q = 0; q < 20; q++) {
        const glm::vec3 centre{u(rng) * 40 - 20, u(rng) * 6 - 3, u(rng) * 80};
        const float radius = 0.5f + u(rng) * 6;
        std::vector<Collider*> found = engine.ActiveScene()->System<PhysicsWorld>().OverlapSphere(centre, radius);
        std::vector<Collider*> brute;
        for (Collider* c : all)
            if (ShapesOverlap(c->WorldShape(), Shape::Sphere(centre, radius))) brute.push_back(c);
        std::sort(found.begin(), found.end());
        std::sort(brute.begin(), brute.end());
        EXPECT_EQ(found, brute) << "query " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BroadPhase,
                         testing::Values(FieldCase{1, 4, 300}, FieldCase{7, 4, 300}, FieldCase{42, 1, 300},
                                         FieldCase{1234, 9, 400}, FieldCase{99, 0.5f, 200}));

TEST(SpatialGridPairs, EachIntersectingPairWithAnActiveEntryOnceAtAnyCellSize) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 400; i++)
        boxes.push_back({{u(rng) * 50, u(rng) * 10, u(rng) * 50}, {u(rng) * 3, u(rng) * 3, u(rng) * 3}});
    boxes.push_back({{25, 5, 25}, {100, 1, 100}});  // a floor far bigger than the cells
    boxes.push_back({{10, 5, 10}, {80, 80, 1}});
    for (float share : {1.0f, 0.25f, 0.0f}) {
        std::vector<uint8_t> active;
        for (size_t i = 0; i < boxes.size(); i++) active.push_back(u(rng) < share ? 1 : 0);
        active[boxes.size() - 1] = share > 0;  // the wall is active in some rounds, idle in others
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        for (uint32_t i = 0; i < boxes.size(); i++)
            for (uint32_t j = i + 1; j < boxes.size(); j++)
                if ((active[i] || active[j]) && boxes[i].Intersects(boxes[j])) expected.push_back({i, j});
        if (share > 0) {
            EXPECT_GT(expected.size(), 50u);
        }
        for (float cell : {0.7f, 2.0f, 5.0f, 30.0f}) {
            SpatialGrid grid;
            grid.cellSize = cell;
            grid.Build(boxes);
            std::vector<std::pair<uint32_t, uint32_t>> found;
            grid.ForEachPair(active, [&](uint32_t a, uint32_t b) { found.push_back({std::min(a, b), std::max(a, b)}); });
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << "cell " << cell << " share " << share;  // duplicates would show too
        }
    }
}

}  // namespace
