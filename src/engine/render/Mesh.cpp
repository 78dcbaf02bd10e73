#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SameBits.h"

MeshBounds MeshBounds::Transformed(const glm::mat4& m) const {
    MeshBounds out;
    for (int i = 0; i < 8; i++) {
        const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        if (i == 0) {
            out.min = out.max = p;
        } else {
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
    }
    return out;
}

uint64_t Mesh::NextId() {
    static uint64_t next = 1;
    return next++;
}

Mesh::Mesh() : id(NextId()) {}
Mesh::Mesh(const Mesh& other) :
    vertices(other.vertices), bounds(other.bounds), id(NextId()), boundedCount_(other.boundedCount_) {}
Mesh::Mesh(Mesh&& other) noexcept :
    vertices(std::move(other.vertices)), bounds(other.bounds), id(NextId()), boundedCount_(other.boundedCount_) {
    other.Forget();
}
Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        vertices = std::move(other.vertices);
        bounds = other.bounds;
        boundedCount_ = other.boundedCount_;
        version++;
        other.Forget();
    }
    return *this;
}
void Mesh::Forget() {
    vertices.clear();
    bounds = MeshBounds{};
    boundedCount_ = 0;
    version++;
}
Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        bounds = other.bounds;
        boundedCount_ = other.boundedCount_;
        version++;
    }
    return *this;
}

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate (a pole of a lofted body): nothing to see
    n /= len;
    vertices.push_back({a, n, color});
    vertices.push_back({b, n, color});
    vertices.push_back({c, n, color});
}

void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void Mesh::Merge(const Mesh& part, const glm::mat4& transform, glm::vec4 tint) {
    const glm::mat3 linear(transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring transform turns faces inside out; swap the winding back.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const bool tinted = tint != glm::vec4(1, 1, 1, 1);
    const size_t start = vertices.size();
    const size_t whole = part.vertices.size() / 3 * 3;
    // Models are put together from dozens of parts: grow by doubling, not by each part's size.
    if (start + whole > vertices.capacity()) vertices.reserve(std::max(start + whole, vertices.capacity() * 2));
    // The box grows by the same running min and max a full recount would take, in the same order, so
    // widening it from where it stood (or from the first new vertex, into an empty mesh) gives the very
    // same floats. Otherwise the box is recounted after.
    const bool widen = start > 0 ? boundedCount_ == start : whole > 0;
    glm::vec3 lo = bounds.min, hi = bounds.max;  // in registers, not written back per vertex
    bool fresh = start == 0;                     // an empty mesh's box starts at its first vertex
    const Vertex* in = part.vertices.data();  // no reallocation below, even when `part` is this mesh
    for (size_t i = 0; i < whole; i += 3) {
        const Vertex* tri[3] = {&in[i], &in[i + (mirrored ? 2 : 1)], &in[i + (mirrored ? 1 : 2)]};
        // A face's corners nearly always share its normal: turn it once for all of them. The same
        // input gives the same floats, so this only skips repeating the work.
        const glm::vec3* turned = &tri[0]->normal;
        glm::vec3 n = glm::normalize(normalMatrix * *turned);
        for (int k = 0; k < 3; k++) {
            const Vertex& v = *tri[k];
            if (!SameBits(v.normal, *turned)) {
                turned = &v.normal;
                n = glm::normalize(normalMatrix * *turned);
            }
            const glm::vec3 p = glm::vec3(transform * glm::vec4(v.position, 1.0f));
            if (fresh) {
                lo = hi = p;
                fresh = false;
            }
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            vertices.push_back({p, n, tinted ? v.color * tint : v.color});
        }
    }
    if (widen) {
        bounds.min = lo;
        bounds.max = hi;
        boundedCount_ = vertices.size();
    } else {
        RecalculateBounds();
    }
    version++;
}

void Mesh::WidenBounds(size_t from) {
    glm::vec3 lo = bounds.min, hi = bounds.max;  // in registers, not written back per vertex
    for (size_t i = from, n = vertices.size(); i < n; i++) {
        lo = glm::min(lo, vertices[i].position);
        hi = glm::max(hi, vertices[i].position);
    }
    bounds.min = lo;
    bounds.max = hi;
    boundedCount_ = vertices.size();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = MeshBounds{};
        boundedCount_ = 0;
        return;
    }
    bounds.min = bounds.max = vertices[0].position;
    WidenBounds(0);
}

void Mesh::ScalePositions(float k) {
    if (vertices.empty()) {
        RecalculateBounds();
        version++;
        return;
    }
    // The running box takes each vertex as it is scaled, in the order a recount would.
    glm::vec3 lo = vertices[0].position * k, hi = lo;
    for (Vertex& v : vertices) {
        v.position *= k;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds.min = lo;
    bounds.max = hi;
    boundedCount_ = vertices.size();
    version++;
}

Mesh Mesh::Box(glm::vec3 size, glm::vec4 color) {
    Mesh m;
    const glm::vec3 h = glm::abs(size) * 0.5f;
    const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    m.AddQuad(p[0], p[3], p[2], p[1], color);  // -z
    m.AddQuad(p[4], p[5], p[6], p[7], color);  // +z
    m.AddQuad(p[0], p[4], p[7], p[3], color);  // -x
    m.AddQuad(p[1], p[2], p[6], p[5], color);  // +x
    m.AddQuad(p[3], p[7], p[6], p[2], color);  // +y
    m.AddQuad(p[0], p[1], p[5], p[4], color);  // -y
    m.RecalculateBounds();
    return m;
}

// The cosine and sine of every step round a circle cut in `segments`, from 0 to the whole turn (the
// whole turn worked out as its own angle, as the last face's far edge asks for it, not taken as 0).
static void Circle(int segments, std::vector<float>& cosines, std::vector<float>& sines) {
    const float step = glm::two_pi<float>() / float(segments);
    cosines.resize(size_t(segments) + 1);
    sines.resize(size_t(segments) + 1);
    for (int s = 0; s <= segments; s++) {
        const float a = step * float(s);
        cosines[size_t(s)] = std::cos(a);
        sines[size_t(s)] = std::sin(a);
    }
}

// A surface of revolution around y from rings of (radius, y); rings go bottom to top.
static void Revolve(Mesh& m, const std::vector<glm::vec2>& profile, int segments, glm::vec4 color) {
    // Each corner is shared by four faces: its angle's cosine and sine are worked out once.
    std::vector<float> cosines, sines;
    Circle(segments, cosines, sines);
    if (profile.size() > 1) m.vertices.reserve(m.vertices.size() + (profile.size() - 1) * size_t(segments) * 6);
    for (size_t r = 0; r + 1 < profile.size(); r++) {
        for (int s = 0; s < segments; s++) {
            auto at = [&](size_t ring, int k) {
                const glm::vec2 p = profile[ring];
                return glm::vec3(p.x * cosines[size_t(k)], p.y, p.x * sines[size_t(k)]);
            };
            // Going around by +angle (x toward z) seen from outside is clockwise here, so wind the other way.
            m.AddQuad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1), color);
        }
    }
}

static void Cap(Mesh& m, float radius, float y, int segments, bool facingUp, glm::vec4 color) {
    const float step = glm::two_pi<float>() / float(segments);
    const glm::vec3 c(0, y, 0);
    for (int s = 0; s < segments; s++) {
        const float a0 = step * float(s), a1 = step * float(s + 1);
        const glm::vec3 p0(radius * std::cos(a0), y, radius * std::sin(a0));
        const glm::vec3 p1(radius * std::cos(a1), y, radius * std::sin(a1));
        if (facingUp)
            m.AddTriangle(c, p1, p0, color);
        else
            m.AddTriangle(c, p0, p1, color);
    }
}

static int AtLeast(int value, int minimum, const char* what) {
    if (value < minimum) {
        Log::Warning("Mesh: %s %d is too few, using %d", what, value, minimum);
        return minimum;
    }
    return value;
}

Mesh Mesh::Sphere(float radius, int segments, int rings, glm::vec4 color) {
    segments = AtLeast(segments, 3, "sphere segments");
    rings = AtLeast(rings, 2, "sphere rings");
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; r++) {
        const float phi = glm::pi<float>() * (float(r) / float(rings) - 0.5f);
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi)});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    Mesh m;
    Revolve(m, profile, segments, color);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments, glm::vec4 color) {
    segments = AtLeast(segments, 3, "cylinder segments");
    Mesh m;
    Revolve(m, {{radius, -height * 0.5f}, {radius, height * 0.5f}}, segments, color);
    Cap(m, radius, height * 0.5f, segments, true, color);
    Cap(m, radius, -height * 0.5f, segments, false, color);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cone(float radius, float height, int segments, glm::vec4 color) {
    segments = AtLeast(segments, 3, "cone segments");
    Mesh m;
    Revolve(m, {{radius, -height * 0.5f}, {0, height * 0.5f}}, segments, color);
    Cap(m, radius, -height * 0.5f, segments, false, color);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::TaperedBody(float length, const std::vector<float>& radii, int segments, glm::vec4 color, float squash,
                       glm::vec4 bellyColor) {
    segments = AtLeast(segments, 3, "body segments");
    Mesh m;
    if (radii.size() < 2) {
        Log::Warning("Mesh: a tapered body needs at least 2 radii, got %zu; using a box", radii.size());
        return Box({0.5f, 0.5f, length}, color);
    }
    const bool twoTone = bellyColor.x >= 0.0f;
    const float step = glm::two_pi<float>() / float(segments);
    std::vector<float> cosines, sines;
    Circle(segments, cosines, sines);
    auto at = [&](size_t station, int s) {
        const float z = -length * 0.5f + length * float(station) / float(radii.size() - 1);
        const float r = std::max(0.0f, radii[station]);
        return glm::vec3(r * cosines[size_t(s)], r * squash * sines[size_t(s)], z);
    };
    m.vertices.reserve(radii.size() * size_t(segments) * 6);  // the sides and both caps at most
    for (size_t i = 0; i + 1 < radii.size(); i++) {
        for (int s = 0; s < segments; s++) {
            // The lower half takes the belly colour (angles past pi point down).
            const float mid = step * (float(s) + 0.5f);
            const glm::vec4 c = (twoTone && std::sin(mid) < 0.0f) ? bellyColor : color;
            m.AddQuad(at(i, s), at(i, s + 1), at(i + 1, s + 1), at(i + 1, s), c);
        }
    }
    // Flat caps where an end is open.
    const size_t last = radii.size() - 1;
    for (int s = 0; s < segments; s++) {
        if (radii[0] > 0) m.AddTriangle(glm::vec3(0, 0, -length * 0.5f), at(0, s + 1), at(0, s), color);
        if (radii[last] > 0) m.AddTriangle(glm::vec3(0, 0, length * 0.5f), at(last, s), at(last, s + 1), color);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Fin(float rootLength, float height, float sweep, float thickness, glm::vec4 color, float curve) {
    Mesh m;
    const float t = thickness * 0.5f;
    const glm::vec3 front(0, 0, rootLength * 0.5f), back(0, 0, -rootLength * 0.5f), tip(0, height, sweep);
    // The trailing edge bows inward at its middle for a curved fin.
    const glm::vec3 mid = (back + tip) * 0.5f + glm::vec3(0, 0, curve * rootLength);
    const glm::vec3 l(-t, 0, 0), r(t, 0, 0);
    // Two faces, a ridge along the middle: left and right halves meet at the edges.
    const glm::vec3 ridgeF = front, ridgeB = back, ridgeT = tip, ridgeM = mid;
    auto side = [&](glm::vec3 off, bool flip) {
        const glm::vec3 cf = (front + back) * 0.5f + off;  // the thick root line
        auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
            if (flip)
                m.AddTriangle(a, c, b, color);
            else
                m.AddTriangle(a, b, c, color);
        };
        tri(ridgeF, cf, ridgeT);
        tri(cf, ridgeM, ridgeT);
        tri(cf, ridgeB, ridgeM);
    };
    side(r, false);
    side(l, true);
    // The root underside closes the wedge.
    const glm::vec3 cfR = (front + back) * 0.5f + r, cfL = (front + back) * 0.5f + l;
    m.AddTriangle(ridgeF, cfL, cfR, color);
    m.AddTriangle(ridgeB, cfR, cfL, color);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::GridPlane(float width, float depth, int cellsX, int cellsZ, glm::vec4 color) {
    cellsX = AtLeast(cellsX, 1, "plane cells");
    cellsZ = AtLeast(cellsZ, 1, "plane cells");
    Mesh m;
    m.vertices.reserve(size_t(cellsX) * size_t(cellsZ) * 6);
    for (int z = 0; z < cellsZ; z++) {
        for (int x = 0; x < cellsX; x++) {
            const float x0 = -width * 0.5f + width * float(x) / float(cellsX);
            const float x1 = -width * 0.5f + width * float(x + 1) / float(cellsX);
            const float z0 = -depth * 0.5f + depth * float(z) / float(cellsZ);
            const float z1 = -depth * 0.5f + depth * float(z + 1) / float(cellsZ);
            m.AddQuad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, color);
        }
    }
    m.RecalculateBounds();
    return m;
}

SharedMesh SharedMesh::Later(std::function<Mesh()> build) {
    SharedMesh out;
    out.pending_ = std::make_shared<Pending>();
    out.pending_->build = std::move(build);
    out.pending_->id = Mesh::NextId();
    return out;
}

const Mesh* SharedMesh::get() const {
    if (mesh_ || !pending_) return mesh_.get();
    if (!pending_->mesh) {
        auto mesh = std::make_shared<Mesh>(pending_->build());
        mesh->id = pending_->id;  // the id it was handed out with, not the one the move gave it
        pending_->build = nullptr;
        pending_->mesh = std::move(mesh);
    }
    mesh_ = pending_->mesh;
    return mesh_.get();
}
