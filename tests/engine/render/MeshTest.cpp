#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace {

using Key = std::tuple<long, long, long>;
Key Quantize(glm::vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge must be matched by the same edge the other way: closed and consistently wound.
int UnmatchedEdges(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
        for (int k = 0; k < 3; k++) {
            const Key a = Quantize(m.vertices[i + k].position), b = Quantize(m.vertices[i + (k + 1) % 3].position);
            edges[{a, b}]++;
        }
    int unmatched = 0;
    for (auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        if (back == edges.end() || back->second != n) unmatched++;
    }
    return unmatched;
}

struct BuilderCase {
    const char* name;
    std::function<Mesh()> build;
    glm::vec3 min, max;
    bool closed;
};

class MeshBuilders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(MeshBuilders, AreClosedOutwardUnitNormalsWithExpectedBounds) {
    const BuilderCase& c = GetParam();
    const Mesh m = c.build();
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    const glm::vec3 centre = (c.min + c.max) * 0.5f;
    int inward = 0;
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
        const glm::vec3 n = m.vertices[i].normal;
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // The stored normal is the face's own (what the winding says).
        const glm::vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, d = m.vertices[i + 2].position;
        EXPECT_GT(glm::dot(glm::normalize(glm::cross(b - a, d - a)), n), 0.999f);
        const glm::vec3 faceCentre = (a + b + d) / 3.0f;
        if (glm::dot(n, faceCentre - centre) < -1e-5f) inward++;
    }
    EXPECT_EQ(inward, 0) << c.name << " has faces pointing inward";
    if (c.closed) {
        EXPECT_EQ(UnmatchedEdges(m), 0) << c.name << " has holes or flipped faces";
    }
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(m.bounds.min[k], c.min[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(m.bounds.max[k], c.max[k], 1e-4f) << c.name << " axis " << k;
    }
}

const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilders,
    ::testing::Values(
        BuilderCase{"box", [] { return Mesh::Box({2, 4, 6}, kGrey); }, {-1, -2, -3}, {1, 2, 3}, true},
        BuilderCase{"sphere", [] { return Mesh::Sphere(1.5f, 8, 6, kGrey); }, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f},
                    true},
        BuilderCase{"cylinder", [] { return Mesh::Cylinder(1, 3, 12, kGrey); }, {-1, -1.5f, -1}, {1, 1.5f, 1}, true},
        BuilderCase{"cone", [] { return Mesh::Cone(2, 4, 8, kGrey); }, {-2, -2, -2}, {2, 2, 2}, true},
        BuilderCase{"pointed body", [] { return Mesh::TaperedBody(4, {0, 0.5f, 1, 0.6f, 0}, 8, kGrey, 0.5f); },
                    {-1, -0.5f, -2}, {1, 0.5f, 2}, true},
        BuilderCase{"open-ended body", [] { return Mesh::TaperedBody(2, {0.5f, 1, 0.25f}, 6, kGrey, 1, {1, 1, 1, 1}); },
                    {-1, -0.8660254f, -1}, {1, 0.8660254f, 1}, true},
        BuilderCase{"fin", [] { return Mesh::Fin(2, 1.5f, -0.5f, 0.2f, kGrey); }, {-0.1f, 0, -1}, {0.1f, 1.5f, 1}, true},
        BuilderCase{"plane", [] { return Mesh::GridPlane(10, 4, 5, 2, kGrey); }, {-5, 0, -2}, {5, 0, 2}, false}),
    [](const ::testing::TestParamInfo<BuilderCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-') ch = '_';
        return n;
    });

TEST(Mesh, MergeMovesTintsAndKeepsMirroredPartsOutward) {
    const Mesh box = Mesh::Box({1, 1, 1}, {1, 0.5f, 1, 1});
    Mesh model;
    model.Merge(box, glm::translate(glm::mat4(1), {3, 0, 0}), {0.5f, 1, 1, 1});
    // Mirrored (a left fin copied from a right one) must not turn inside out.
    model.Merge(box, glm::scale(glm::translate(glm::mat4(1), {-3, 0, 0}), {-1, 2, 1}));
    ASSERT_EQ(model.TriangleCount(), 24u);
    EXPECT_NEAR(model.bounds.min.x, -3.5f, 1e-5f);
    EXPECT_NEAR(model.bounds.max.x, 3.5f, 1e-5f);
    EXPECT_NEAR(model.bounds.max.y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(model.vertices[0].color.r, 0.5f);
    EXPECT_FLOAT_EQ(model.vertices[0].color.g, 0.5f);
    EXPECT_EQ(UnmatchedEdges(model), 0);
    for (size_t i = 0; i < model.vertices.size(); i += 3) {
        const glm::vec3 c = (model.vertices[i].position + model.vertices[i + 1].position + model.vertices[i + 2].position) / 3.0f;
        const glm::vec3 partCentre(c.x > 0 ? 3.0f : -3.0f, 0, 0);
        EXPECT_GT(glm::dot(model.vertices[i].normal, c - partCentre), 0.0f) << "triangle " << i / 3;
        EXPECT_NEAR(glm::length(model.vertices[i].normal), 1.0f, 1e-4f);
    }
}

TEST(Mesh, CopiesGetTheirOwnCacheKeyAndEditsBumpTheVersion) {
    Mesh a = Mesh::Box({1, 1, 1}, kGrey);
    Mesh b = a;
    EXPECT_NE(a.id, b.id);
    const uint64_t before = b.version;
    b.Merge(a, glm::mat4(1));
    EXPECT_GT(b.version, before);
}

TEST(Mesh, BadBuilderInputLogsAndFallsBack) {
    std::vector<std::string> warnings;
    auto old = Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning) warnings.push_back(line);
    });
    const Mesh body = Mesh::TaperedBody(3, {1}, 6, kGrey);
    const Mesh sphere = Mesh::Sphere(1, 1, 1, kGrey);
    Log::SetSink(old);
    ASSERT_EQ(warnings.size(), 3u);  // the body, and the sphere's segments and rings
    EXPECT_GT(body.TriangleCount(), 0u);
    EXPECT_NEAR(body.bounds.max.z, 1.5f, 1e-5f);
    EXPECT_EQ(UnmatchedEdges(sphere), 0);
}

// The box a full recount of the vertices gives.
MeshBounds Recount(const Mesh& m) {
    MeshBounds b;
    if (m.vertices.empty()) return b;
    b.min = b.max = m.vertices[0].position;
    for (const Vertex& v : m.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Merges only widen the box by what they add; whatever came before (triangles added by hand, an
// edit and recount, a copy, the mesh merged into itself) the box must be the one a recount gives.
TEST(Mesh, MergedBoundsMatchARecountWhateverCameBefore) {
    const Mesh box = Mesh::Box({1, 1, 1}, kGrey);
    const glm::mat4 far = glm::translate(glm::mat4(1), {5, 2, 1});
    Mesh m;
    m.Merge(box, far);  // into an empty mesh: the box does not reach back to the origin
    EXPECT_EQ(m.bounds.min, glm::vec3(4.5f, 1.5f, 0.5f));
    struct Step {
        const char* what;
        std::function<void(Mesh&)> apply;
    };
    const Step steps[] = {
        {"merge below", [&](Mesh& x) { x.Merge(box, glm::translate(glm::mat4(1), {0, -7, 0})); }},
        {"triangle by hand, then merge",
         [&](Mesh& x) {
             x.AddTriangle({-20, 0, 0}, {-19, 0, 0}, {-20, 1, 0}, kGrey);
             x.Merge(box, far);
         }},
        {"edit in place, recount, merge",
         [&](Mesh& x) {
             for (Vertex& v : x.vertices) v.position *= 0.5f;
             x.RecalculateBounds();
             x.Merge(box, glm::mat4(1));
         }},
        {"merge into itself", [&](Mesh& x) { x.Merge(x, glm::translate(glm::mat4(1), {0, 0, 30})); }},
        {"copy, then merge", [&](Mesh& x) {
             Mesh copy = x;
             copy.Merge(box, glm::translate(glm::mat4(1), {0, 40, 0}));
             x = copy;
         }},
        {"moved, then merge", [&](Mesh& x) {
             Mesh moved = std::move(x);
             moved.Merge(box, glm::translate(glm::mat4(1), {-50, 0, 0}));
             x = std::move(moved);
         }},
    };
    for (const Step& step : steps) {
        const size_t before = m.vertices.size();
        step.apply(m);
        EXPECT_GT(m.vertices.size(), before) << step.what;
        const MeshBounds want = Recount(m);
        EXPECT_EQ(m.bounds.min, want.min) << step.what;
        EXPECT_EQ(m.bounds.max, want.max) << step.what;
    }
    EXPECT_EQ(m.bounds.min, glm::vec3(-50.5f, -3.75f, -0.5f));  // the steps did reach every side
    EXPECT_EQ(m.bounds.max.z, 30.75f);
    EXPECT_EQ(m.bounds.max.y, 40.5f);
}

// Bit for bit, as the renderer and the fitted models see them.
bool SameBits(const Mesh& a, const Mesh& b) {
    return a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0 &&
           std::memcmp(&a.bounds, &b.bounds, sizeof(MeshBounds)) == 0;
}

// Merge the long way: every corner moved, its normal turned and its colour tinted on its own, the
// winding swapped under a mirror, then the whole box recounted.
Mesh MergedByHand(const Mesh& into, const Mesh& part, const glm::mat4& t, glm::vec4 tint) {
    Mesh out = into;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(t)));
    const bool mirrored = glm::determinant(glm::mat3(t)) < 0.0f;
    const int order[2][3] = {{0, 1, 2}, {0, 2, 1}};
    for (size_t i = 0; i + 2 < part.vertices.size(); i += 3)
        for (int k : order[mirrored]) {
            const Vertex& v = part.vertices[i + size_t(k)];
            out.vertices.push_back({glm::vec3(t * glm::vec4(v.position, 1.0f)), glm::normalize(normalMatrix * v.normal),
                                    v.color * tint});
        }
    out.RecalculateBounds();
    return out;
}

// Merge turns one normal per face and skips a white tint; neither may change a single bit, whatever
// the part (faces whose corners carry their own normals, as a smoothed part would), the transform
// (mirrored, squashed) or what the mesh held before.
TEST(Mesh, MergeGivesTheSameBitsAsMovingEveryCornerOnItsOwn) {
    Mesh smooth = Mesh::Sphere(0.7f, 7, 4, {0.2f, 0.6f, 0.9f, 1});
    // Corner normals pointing out from the centre: on some faces the second corner's alone, on some the
    // third's, on some both.
    for (size_t i = 0; i < smooth.vertices.size(); i++)
        if ((i % 3 == 1 && (i / 3) % 2 == 0) || (i % 3 == 2 && (i / 3) % 3 == 0))
            smooth.vertices[i].normal = glm::normalize(smooth.vertices[i].position + glm::vec3(0, 0.01f, 0));
    const Mesh parts[] = {Mesh::Box({1, 2, 3}, {0.3f, 0.4f, 0.5f, 1}),
                          Mesh::TaperedBody(2, {0, 0.4f, 0.3f, 0}, 9, kGrey, 0.6f), smooth};
    struct Place {
        const char* what;
        glm::mat4 transform;
        glm::vec4 tint;
    };
    const glm::mat4 moved = glm::translate(glm::mat4(1), {1.5f, -2, 0.25f});
    const glm::mat4 turned = glm::rotate(moved, 0.7f, glm::vec3(0.3f, 1, 0.2f));
    const Place places[] = {
        {"as it is", glm::mat4(1), {1, 1, 1, 1}},
        {"moved, turned, squashed", glm::scale(turned, {0.3f, 1.7f, 0.9f}), {1, 1, 1, 1}},
        {"mirrored", glm::scale(turned, {-1, 1, 1}), {1, 1, 1, 1}},
        {"mirrored and tinted", glm::scale(turned, {-0.5f, 2, 1}), {0.5f, 0.9f, 1.2f, 0.8f}},
    };
    Mesh start;
    start.AddTriangle({-9, 0, 0}, {-8, 0, 0}, {-9, 1, 0}, kGrey);
    const Mesh befores[] = {Mesh(), start, Mesh::Box({30, 0.1f, 0.1f}, kGrey)};
    for (const Mesh& part : parts)
        for (const Place& place : places)
            for (const Mesh& before : befores) {
                Mesh m = before;
                m.Merge(part, place.transform, place.tint);
                EXPECT_TRUE(SameBits(m, MergedByHand(before, part, place.transform, place.tint)))
                    << place.what << ", " << part.vertices.size() << " vertices into " << before.vertices.size();
            }
}

// Scaling in place boxes the mesh again in the same pass: the same floats as scaling, then a recount.
TEST(Mesh, ScalingPositionsMatchesScalingThenRecounting) {
    for (float k : {0.37f, 1.0f, 2.5f}) {
        Mesh m = Mesh::TaperedBody(3, {0.1f, 0.5f, 0.45f, 0}, 8, kGrey, 0.7f);
        m.Merge(Mesh::Box({0.2f, 1.3f, 0.1f}, kGrey), glm::translate(glm::mat4(1), {0.4f, -0.3f, 1.1f}));
        Mesh want = m;
        for (Vertex& v : want.vertices) v.position *= k;
        want.RecalculateBounds();
        const uint64_t version = m.version;
        m.ScalePositions(k);
        EXPECT_TRUE(SameBits(m, want)) << k;
        EXPECT_GT(m.version, version);
    }
}

// The round builders take each angle's cosine and sine once for every face meeting there; the
// corners must be the very floats worked out corner by corner.
TEST(Mesh, RoundBuildersPlaceEveryCornerAsItsOwnAngleGives) {
    for (int segments : {3, 7, 12}) {
        const float step = glm::two_pi<float>() / float(segments);
        auto ring = [&](float radius, float y, int s) {
            const float a = step * float(s);
            return glm::vec3(radius * std::cos(a), y, radius * std::sin(a));
        };
        const float height = 1.3f, radius = 0.8f;
        Mesh cone;
        for (int s = 0; s < segments; s++)
            cone.AddQuad(ring(radius, -height * 0.5f, s), ring(0, height * 0.5f, s), ring(0, height * 0.5f, s + 1),
                         ring(radius, -height * 0.5f, s + 1), kGrey);
        const Mesh built = Mesh::Cone(radius, height, segments, kGrey);
        ASSERT_GE(built.vertices.size(), cone.vertices.size());
        EXPECT_EQ(std::memcmp(built.vertices.data(), cone.vertices.data(), cone.vertices.size() * sizeof(Vertex)), 0)
            << segments << " segments";

        const std::vector<float> radii = {0, 0.5f, 0.35f};
        const float length = 2.0f, squash = 0.6f;
        Mesh body;
        for (size_t i = 0; i + 1 < radii.size(); i++)
            for (int s = 0; s < segments; s++) {
                auto at = [&](size_t station, int k) {
                    const glm::vec3 p = ring(radii[station], 0, k);
                    return glm::vec3(p.x, radii[station] * squash * std::sin(step * float(k)),
                                     -length * 0.5f + length * float(station) / float(radii.size() - 1));
                };
                body.AddQuad(at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i + 1, s), kGrey);
            }
        const Mesh lofted = Mesh::TaperedBody(length, radii, segments, kGrey, squash);
        ASSERT_GE(lofted.vertices.size(), body.vertices.size());
        EXPECT_EQ(std::memcmp(lofted.vertices.data(), body.vertices.data(), body.vertices.size() * sizeof(Vertex)), 0)
            << segments << " segments";
    }
}

TEST(Mesh, AMovedMeshIsANewMeshAndLeavesItsSourceEmpty) {
    Mesh a = Mesh::Box({1, 2, 3}, kGrey);
    const size_t count = a.vertices.size();
    const uint64_t oldId = a.id;
    Mesh b = std::move(a);
    EXPECT_EQ(b.vertices.size(), count);
    EXPECT_NE(b.id, oldId);
    EXPECT_EQ(b.bounds.max, glm::vec3(0.5f, 1, 1.5f));
    EXPECT_TRUE(a.vertices.empty());
    a.Merge(Mesh::Box({2, 2, 2}, kGrey), glm::mat4(1));
    EXPECT_EQ(a.bounds.min, glm::vec3(-1));  // nothing of the old box lingers
}

// A mesh handed out to be built later is built once, on the first look through any copy, and keeps
// the id it was handed out with: meshes made before it sort before it and meshes made after it (even
// made before it is built, or while building it) sort after it, just as when it is built at once.
TEST(SharedMesh, ALaterMeshIsBuiltOnceWhenFirstLookedAtAndKeepsItsPlaceInTheOrder) {
    int builds = 0;
    uint64_t madeWhileBuilding = 0;
    const Mesh before = Mesh::Box({1, 1, 1}, kGrey);
    const SharedMesh later = SharedMesh::Later([&] {
        builds++;
        Mesh m = Mesh::Box({2, 4, 6}, kGrey);
        madeWhileBuilding = m.id;
        return m;
    });
    const Mesh after = Mesh::Box({1, 1, 1}, kGrey);
    const SharedMesh copy = later;
    EXPECT_TRUE(bool(later));
    EXPECT_FALSE(later.built());
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(later == copy);

    const Mesh& built = *copy;  // looking through a copy builds it for both
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(later.built());
    EXPECT_EQ(later.get(), &built);
    EXPECT_EQ(later->vertices.size(), 36u);
    EXPECT_EQ(later->bounds.max, glm::vec3(1, 2, 3));
    EXPECT_EQ(builds, 1);
    EXPECT_LT(before.id, built.id);
    EXPECT_LT(built.id, after.id);
    EXPECT_LT(built.id, madeWhileBuilding);
    const Mesh made = Mesh::Box({1, 1, 1}, kGrey);
    EXPECT_GT(made.id, madeWhileBuilding);  // no id is handed out twice
}

// Handles compare by the mesh they stand for, built or not, and an empty one is false and null.
TEST(SharedMesh, HandlesCompareByTheirMeshAndAnEmptyOneIsNull) {
    const auto box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}, kGrey));
    const SharedMesh a = box, b = box, none, alsoNone = nullptr;
    const SharedMesh laterA = SharedMesh::Later([] { return Mesh::Box({1, 1, 1}, kGrey); });
    const SharedMesh laterB = SharedMesh::Later([] { return Mesh::Box({1, 1, 1}, kGrey); });
    const SharedMesh laterCopy = laterA;
    struct Case {
        const char* what;
        const SharedMesh& x;
        const SharedMesh& y;
        bool same;
    };
    const Case cases[] = {
        {"one built mesh", a, b, true},         {"two empty handles", none, alsoNone, true},
        {"built and empty", a, none, false},    {"a later one and its copy", laterA, laterCopy, true},
        {"two later ones", laterA, laterB, false}, {"later and built", laterA, a, false},
        {"later and empty", laterA, none, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x == c.y, c.same) << c.what;
        EXPECT_EQ(c.x != c.y, !c.same) << c.what;
    }
    EXPECT_FALSE(laterA.built());  // comparing looks at no vertices
    EXPECT_FALSE(bool(none));
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(none.built());
    EXPECT_TRUE(a.built());
    EXPECT_EQ(a.get(), box.get());
    EXPECT_EQ(a->id, box->id);
}

TEST(MeshBounds, TransformedBoxHoldsTheRotatedCorners) {
    const MeshBounds b{{-1, -1, -1}, {1, 1, 1}};
    const MeshBounds r = b.Transformed(glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(r.max.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(r.min.z, -std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(r.max.y, 1.0f, 1e-5f);
}

}  // namespace
