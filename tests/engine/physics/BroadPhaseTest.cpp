#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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
    ContactKeeper() { JoinBeats(Beat::TriggerEnter | Beat::TriggerStay | Beat::TriggerExit); }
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
    Drifter() { JoinBeats(Beat::PhysicsStep); }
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
        o->transform.SetLocalPosition({u(rng) * 40 - 20, u(rng) * 6 - 3, u(rng) * 80});
        o->transform.SetLocalRotation(glm::normalize(glm::quat(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f)));
        o->transform.SetLocalScale(glm::vec3(0.5f + u(rng)));
        const float kind = u(rng);
        Collider* c;
        if (kind < 0.35f) {
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->SetRadius(0.3f + u(rng) * 2);
            c = sphere;
        } else if (kind < 0.7f) {
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize({0.5f + u(rng) * 3, 0.5f + u(rng) * 3, 0.5f + u(rng) * 3});
            if (u(rng) < 0.03f) box->SetSize({60, 1, 60});
            c = box;
        } else {
            auto* cap = o->AddComponent<CapsuleCollider>();
            cap->SetRadius(0.2f + u(rng));
            cap->SetHeight(u(rng) * 5);
            cap->SetDirection(int(u(rng) * 3) % 3);
            c = cap;
        }
        c->SetTrigger(u(rng) < 0.5f);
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
                if (!a->isTrigger() && !b->isTrigger()) continue;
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

TEST(SpatialGridPairs, EachIntersectingPairWithAPendingAndAHotSideOnce) {
    // Pairs of two cold entries are skipped; every other intersecting pair with a pending side comes
    // once, whichever of the paths finds it (a hot entry walking its cells, a resting hot one with
    // more cells than there are pending entries, a large one).
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 400; i++)
        boxes.push_back({{u(rng) * 50, u(rng) * 10, u(rng) * 50}, glm::vec3(u(rng), u(rng), u(rng)) * (u(rng) < 0.1f ? 6.0f : 2.0f)});
    boxes.push_back({{25, 5, 25}, {100, 1, 100}});
    boxes.push_back({{10, 5, 10}, {80, 80, 1}});
    size_t seen = 0;
    for (auto [pendingShare, hotShare] : {std::pair{1.0f, 0.3f}, {0.25f, 0.05f}, {0.02f, 0.5f}, {0.3f, 1.0f}, {0.0f, 1.0f}}) {
        std::vector<uint8_t> flags;
        std::vector<uint32_t> pendingList, hotList;
        for (uint32_t i = 0; i < boxes.size(); i++) {
            uint8_t f = 0;
            if (u(rng) < pendingShare) f |= SpatialGrid::kPendingFlag;
            if (u(rng) < hotShare) f |= SpatialGrid::kHotFlag;
            flags.push_back(f);
            if (f & SpatialGrid::kPendingFlag) pendingList.push_back(i);
            if (f & SpatialGrid::kHotFlag) hotList.push_back(i);
        }
        auto pending = [&](uint32_t i) { return (flags[i] & SpatialGrid::kPendingFlag) != 0; };
        auto hot = [&](uint32_t i) { return (flags[i] & SpatialGrid::kHotFlag) != 0; };
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        for (uint32_t i = 0; i < boxes.size(); i++)
            for (uint32_t j = i + 1; j < boxes.size(); j++)
                if ((pending(i) || pending(j)) && (hot(i) || hot(j)) && boxes[i].Intersects(boxes[j]))
                    expected.push_back({i, j});
        seen += expected.size();
        for (float cell : {0.7f, 2.0f, 5.0f, 30.0f}) {
            SpatialGrid grid;
            grid.cellSize = cell;
            grid.Build(boxes);
            std::vector<std::pair<uint32_t, uint32_t>> found;
            grid.ForEachHotPair(pendingList, hotList, flags,
                                [&](uint32_t a, uint32_t b) { found.push_back({std::min(a, b), std::max(a, b)}); });
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected) << "cell " << cell << " pending " << pendingShare << " hot " << hotShare;
        }
    }
    EXPECT_GT(seen, 300u) << "the field should be dense enough to mean something";
}

TEST(SpatialGridPairs, EntriesMovedOneByOneAnswerAsAGridBuiltAfresh) {
    // Entries drift, jump across the sea, grow past the large limit, leave and come back; after each
    // round the grid must answer pairs and queries as one built from the same bounds at once, queries
    // in the same order too (the world's results and who hears first follow that order).
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0, 1);
    const uint32_t count = 300;
    std::vector<Bounds> boxes(count);
    std::vector<bool> in(count, true);
    auto randomBox = [&] {
        const float big = u(rng) < 0.02f ? 60.0f : 1.0f;
        return Bounds{{u(rng) * 80, u(rng) * 10, u(rng) * 80}, glm::vec3(u(rng), u(rng), u(rng)) * 3.0f * big};
    };
    for (Bounds& b : boxes) b = randomBox();
    SpatialGrid moved;
    moved.cellSize = 3.0f;
    for (uint32_t i = 0; i < count; i++) moved.Set(i, boxes[i]);
    size_t pairsSeen = 0;
    for (int round = 0; round < 12; round++) {
        for (uint32_t i = 0; i < count; i++) {
            const float r = u(rng);
            if (r < 0.5f) {
                // A drift within its cells, mostly; across a cell edge it leaves some of its cells and keeps others.
                boxes[i].center += glm::vec3(u(rng) - 0.5f, (u(rng) - 0.5f) * 0.3f, u(rng) - 0.5f) * 0.3f;
            } else if (r < 0.55f) {
                boxes[i] = randomBox();
            } else if (r < 0.6f) {
                in[i] = !in[i];
                if (!in[i]) {
                    moved.Erase(i);
                    continue;
                }
            }
            if (in[i]) moved.Set(i, boxes[i]);
        }
        if (round == 6) {
            moved.cellSize = 5.0f;  // new cells for everything
            moved.Refit();
        }
        // The same picture built at once (those that are out are built far away and taken out again).
        std::vector<Bounds> now = boxes;
        for (uint32_t i = 0; i < count; i++)
            if (!in[i]) now[i] = {{1e6f + float(i) * 10, 0, 0}, {0.1f, 0.1f, 0.1f}};
        SpatialGrid fresh;
        fresh.cellSize = moved.cellSize;
        fresh.Build(now);
        for (uint32_t i = 0; i < count; i++)
            if (!in[i]) fresh.Erase(i);

        std::vector<uint8_t> active(count, 0);
        std::vector<uint32_t> activeList;
        for (uint32_t i = 0; i < count; i++)
            if (in[i] && u(rng) < 0.3f) {
                active[i] = 1;
                activeList.push_back(i);
            }
        std::vector<std::pair<uint32_t, uint32_t>> expected, found;
        fresh.ForEachPair(active, [&](uint32_t a, uint32_t b) { expected.push_back({std::min(a, b), std::max(a, b)}); });
        moved.ForEachPairOf(activeList, active,
                            [&](uint32_t a, uint32_t b) { found.push_back({std::min(a, b), std::max(a, b)}); });
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "round " << round;
        // Every entry sits in as many cells as it would if placed afresh.
        EXPECT_EQ(moved.RecordCount(), fresh.RecordCount()) << "round " << round;
        pairsSeen += expected.size();

        for (int q = 0; q < 10; q++) {
            const Bounds query{{u(rng) * 80, u(rng) * 10, u(rng) * 80}, glm::vec3(0.5f + u(rng) * 8)};
            std::vector<uint32_t> a, b;
            fresh.Query(query, [&](uint32_t i) { a.push_back(i); });
            moved.Query(query, [&](uint32_t i) { b.push_back(i); });
            EXPECT_EQ(b, a) << "round " << round << " query " << q;
            std::vector<uint32_t> ra, rb;
            const glm::vec3 origin{u(rng) * 80, u(rng) * 10, -5}, dir = glm::normalize(glm::vec3(u(rng) - 0.5f, 0, 1));
            fresh.Ray(origin, dir, 200.0f, [&](uint32_t i) { ra.push_back(i); return 200.0f; });
            moved.Ray(origin, dir, 200.0f, [&](uint32_t i) { rb.push_back(i); return 200.0f; });
            EXPECT_EQ(rb, ra) << "round " << round << " ray " << q;
        }
    }
    EXPECT_GT(pairsSeen, 200u) << "the field should be dense enough to mean something";
}

TEST(SpatialGridQueries, AnswerAlikeWhetherOrNotTheBoxAroundEveryEntryIsKnown) {
    // A small query walks its own cells while the box around all entries is out of date (an entry on
    // its edge moved), a large one clips its walk to that box once found. Both must meet the same
    // entries in the same order, including those on the very edge of the sea.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0, 1);
    const uint32_t count = 200;
    std::vector<Bounds> boxes(count);
    for (Bounds& b : boxes) b = Bounds{{u(rng) * 60, u(rng) * 8, u(rng) * 60}, glm::vec3(0.2f + u(rng)) * 1.5f};
    SpatialGrid grid;
    grid.cellSize = 4.0f;
    for (uint32_t i = 0; i < count; i++) grid.Set(i, boxes[i]);
    size_t met = 0;
    for (int round = 0; round < 20; round++) {
        // The entry furthest along x steps back, so the box around them all has to be found again.
        const uint32_t edge = uint32_t(std::max_element(boxes.begin(), boxes.end(), [](const Bounds& a, const Bounds& b) {
                                           return a.max().x < b.max().x;
                                       }) - boxes.begin());
        boxes[edge].center.x -= 0.7f + u(rng);
        grid.Set(edge, boxes[edge]);
        std::vector<Bounds> queries;
        for (int q = 0; q < 12; q++) {
            const glm::vec3 at{u(rng) * 70 - 5, u(rng) * 10 - 1, u(rng) * 70 - 5};
            queries.push_back({at, glm::vec3(q < 9 ? 0.1f + u(rng) * 3 : 20 + u(rng) * 30)});
        }
        queries.push_back(boxes[edge]);  // right on the edge
        std::vector<std::vector<uint32_t>> unknown, known;
        for (const Bounds& q : queries) {
            unknown.emplace_back();
            grid.Query(q, [&](uint32_t i) { unknown.back().push_back(i); });
        }
        grid.Ray({-10, -50, -10}, {0, -1, 0}, 1.0f, [](uint32_t) { return 1.0f; });  // finds the box
        for (const Bounds& q : queries) {
            known.emplace_back();
            grid.Query(q, [&](uint32_t i) { known.back().push_back(i); });
        }
        for (size_t q = 0; q < queries.size(); q++) {
            std::vector<uint32_t> expected;
            for (uint32_t i = 0; i < count; i++)
                if (boxes[i].Intersects(queries[q])) expected.push_back(i);
            std::vector<uint32_t> sorted = known[q];
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, expected) << "round " << round << " query " << q;
            EXPECT_EQ(unknown[q], known[q]) << "round " << round << " query " << q;
            met += expected.size();
        }
    }
    EXPECT_GT(met, 500u) << "the queries should meet enough entries to mean something";
}

}  // namespace

namespace {

// The cell an entry's edge asks for: the smallest power of two from 4 m that holds the edge, 256 m
// at the most, and none for an edge that is not a finite number. The edges on and just past each
// bound are where a slip shows.
TEST(SpatialGridSizeClass, EachEdgeAsksForTheSmallestCellThatHoldsIt) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float edge;
        uint8_t size;
    };
    const Case cases[] = {
        {-1.0f, 0}, {0.0f, 0}, {3.0f, 0}, {4.0f, 0}, {std::nextafter(4.0f, inf), 1}, {8.0f, 1}, {9.0f, 2},
        {128.0f, 5}, {std::nextafter(128.0f, inf), 6}, {256.0f, 6}, {1e30f, 6},
        {std::numeric_limits<float>::max(), 6}, {inf, SpatialGrid::kNoSize}, {-inf, SpatialGrid::kNoSize},
        {std::numeric_limits<float>::quiet_NaN(), SpatialGrid::kNoSize},
    };
    for (const Case& c : cases) EXPECT_EQ(int(SpatialGrid::SizeClass(c.edge)), int(c.size)) << "edge " << c.edge;
}

}  // namespace

TEST(SpatialGridMoves, AnEntryMovedOntoACellEdgeSitsInTheCellsAFreshGridGivesIt) {
    // A move keeps an entry's cells only while its new box lies in them, which is decided on the box's
    // ends in cell units against the cells' edges. Boxes that end exactly on an edge, a hair either
    // side of one, below zero, or that are not plain numbers must end up in the cells (and with the
    // answers) a grid built from the new box at once gives.
    const float cell = 4.0f, hair = 1e-6f;
    struct Move {
        const char* what;
        Bounds from, to;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Move moves[] = {
        {"low end onto its cell's low edge", {{2, 2, 2}, {1, 1, 1}}, {{1, 2, 2}, {1, 1, 1}}},
        {"low end a hair past its cell's low edge", {{2, 2, 2}, {1, 1, 1}}, {{1 - hair, 2, 2}, {1, 1, 1}}},
        {"high end onto the next cell's edge", {{2, 2, 2}, {1, 1, 1}}, {{2, 2, 3}, {1, 1, 1}}},
        {"high end a hair short of the next cell", {{2, 2, 2}, {1, 1, 1}}, {{2, 2, 3 - hair}, {1, 1, 1}}},
        {"up onto the next cell along y", {{2, 2, 2}, {1, 1, 1}}, {{2, 5, 2}, {1, 1, 1}}},
        {"below zero", {{0.5f, 2, 2}, {0.25f, 1, 1}}, {{-0.5f, 2, 2}, {0.25f, 1, 1}}},
        {"onto zero from below", {{-2, -2, -2}, {1, 1, 1}}, {{-2, -2, -1}, {1, 1, 1}}},
        {"spanning two cells, the far end moving out", {{4, 2, 2}, {1, 1, 1}}, {{4, 2, 2}, {1, 1, 4.5f}}},
        {"spanning two cells, shrinking into one", {{4, 2, 2}, {1, 1, 1}}, {{5.5f, 2, 2}, {0.5f, 1, 1}}},
        {"a centre that is not a number", {{2, 2, 2}, {1, 1, 1}}, {{2, nan, 2}, {1, 1, 1}}},
        {"extents that are not numbers", {{2, 2, 2}, {1, 1, 1}}, {{2, 2, 2}, {1, 1, nan}}},
        {"an endless extent", {{2, 2, 2}, {1, 1, 1}}, {{2, 2, 2}, {inf, 1, 1}}},
        {"a small move well inside", {{2, 2, 2}, {1, 1, 1}}, {{2.1f, 1.9f, 2.05f}, {1, 1, 1}}},
    };
    // Neighbours around the first cells, so pairs and queries have something to find.
    std::vector<Bounds> others;
    for (int x = -1; x <= 2; x++)
        for (int z = -1; z <= 2; z++) others.push_back({{x * cell + 0.5f, 2, z * cell + 3.5f}, {0.4f, 0.4f, 0.4f}});
    for (const Move& m : moves) {
        std::vector<Bounds> before = others, after = others;
        before.push_back(m.from);
        after.push_back(m.to);
        const uint32_t mover = uint32_t(others.size());
        SpatialGrid moved, fresh;
        moved.cellSize = fresh.cellSize = cell;
        moved.Build(before);
        moved.Set(mover, m.to);
        fresh.Build(after);
        EXPECT_EQ(moved.RecordCount(), fresh.RecordCount()) << m.what;
        EXPECT_EQ(moved.IsLarge(mover), fresh.IsLarge(mover)) << m.what;
        std::vector<uint8_t> active(after.size(), 0);
        active[mover] = 1;
        std::vector<std::pair<uint32_t, uint32_t>> found, expected;
        moved.ForEachPair(active, [&](uint32_t a, uint32_t b) { found.push_back({a, b}); });
        fresh.ForEachPair(active, [&](uint32_t a, uint32_t b) { expected.push_back({a, b}); });
        EXPECT_EQ(found, expected) << m.what;
        for (const Bounds& q : {Bounds{{2, 2, 2}, {0.1f, 0.1f, 0.1f}}, Bounds{{0.05f, 2, 2}, {0.05f, 0.5f, 0.5f}},
                                Bounds{{-0.5f, 2, 2}, {0.2f, 0.5f, 0.5f}}, Bounds{{2, 2, 4.2f}, {0.5f, 0.5f, 0.3f}},
                                Bounds{{2, 5.5f, 2}, {0.5f, 0.3f, 0.5f}}, Bounds{{-2, -2, -0.5f}, {1, 1, 0.4f}},
                                Bounds{{7.5f, 2, 2}, {0.4f, 0.5f, 0.5f}}, Bounds{{2, 2, 7}, {0.5f, 0.5f, 1}}}) {
            std::vector<uint32_t> a, b;
            moved.Query(q, [&](uint32_t i) { a.push_back(i); });
            fresh.Query(q, [&](uint32_t i) { b.push_back(i); });
            EXPECT_EQ(a, b) << m.what;
        }
    }
}
