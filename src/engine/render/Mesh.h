#pragma once
// A flat-shaded triangle soup: every triangle owns its three vertices, so each face keeps its own
// normal and the low-poly look needs no extra shader work. Built once by code, shared by renderers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <type_traits>
#include <vector>

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
};

struct MeshBounds {
    glm::vec3 min{0, 0, 0};
    glm::vec3 max{0, 0, 0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    // The box of this box after a transform (the eight corners, re-boxed).
    MeshBounds Transformed(const glm::mat4& m) const;
};

class Mesh {
public:
    std::vector<Vertex> vertices;  // three per triangle, counter-clockwise seen from outside
    MeshBounds bounds;             // after editing vertices in place, call RecalculateBounds
    uint64_t id;                   // the renderer's cache key; never reused
    uint64_t version = 1;          // bump after editing the vertices so the GPU copy is refreshed

    Mesh();
    // A copy or a moved-into mesh is a new mesh to the renderer (its own id); a moved-from one is left empty.
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    size_t TriangleCount() const { return vertices.size() / 3; }
    // Adds a triangle with its face normal (a, b, c counter-clockwise seen from the front).
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
    // Appends `part` moved by `transform`, its vertex colours multiplied by `tint`, and grows the bounds
    // to hold it (only the new vertices are visited when the bounds already held the old ones).
    void Merge(const Mesh& part, const glm::mat4& transform, glm::vec4 tint = {1, 1, 1, 1});
    void RecalculateBounds();
    // Scales every position by `k` about the origin (normals stay) and boxes them again in one pass.
    void ScalePositions(float k);

    // Builders; every one but the plane is closed, and each is centred
    // on the origin unless said otherwise.
    static Mesh Box(glm::vec3 size, glm::vec4 color);
    static Mesh Sphere(float radius, int segments, int rings, glm::vec4 color);
    static Mesh Cylinder(float radius, float height, int segments, glm::vec4 color);  // along y
    static Mesh Cone(float radius, float height, int segments, glm::vec4 color);      // apex up (+y)
    // A body lofted along +z from z = -length/2 to +length/2: `radii` are the cross-section radii at
    // evenly spaced stations (ends may be 0 for a point); `squash` scales the height of the section.
    static Mesh TaperedBody(float length, const std::vector<float>& radii, int segments, glm::vec4 color,
                            float squash = 1.0f, glm::vec4 bellyColor = {-1, 0, 0, 0});
    // A flat wedge in the y-z plane: root along z at y = 0 (from -rootLength/2 to +rootLength/2),
    // tip at (0, height, sweep); `thickness` at the root; `curve` bows the trailing edge.
    static Mesh Fin(float rootLength, float height, float sweep, float thickness, glm::vec4 color,
                    float curve = 0.0f);
    // A flat grid in the x-z plane facing up, `cellsX` × `cellsZ` cells (water, ground).
    static Mesh GridPlane(float width, float depth, int cellsX, int cellsZ, glm::vec4 color);

private:
    friend class SharedMesh;
    static uint64_t NextId();
    void WidenBounds(size_t from);  // takes vertices [from, end) into the box
    void Forget();                  // empty, as a moved-from mesh is left
    // How many leading vertices `bounds` was last worked out from (by RecalculateBounds or Merge); when
    // it is all of them, a merge only widens the box by the vertices it adds.
    size_t boundedCount_ = 0;
};

// A read-only mesh shared by renderers, either built already or built the first time something looks
// at it. Only drawing reads a mesh's vertices, so a game that never draws (the headless runner) never
// pays for the looks it hands out. A mesh built later still takes its id when it is handed out, so it
// stands among the other meshes in the renderer's draw order exactly where building it then would have
// put it. Copies share the one mesh: whichever looks first builds it for all.
class SharedMesh {
public:
    SharedMesh() = default;
    SharedMesh(std::nullptr_t) {}
    template <typename M, typename = std::enable_if_t<std::is_convertible_v<M*, const Mesh*>>>
    SharedMesh(std::shared_ptr<M> built) : mesh_(std::move(built)) {}
    // A mesh `build` makes when first looked at (once, whichever copy looks).
    static SharedMesh Later(std::function<Mesh()> build);

    // The mesh, built now if it was not yet; null for an empty handle.
    const Mesh* get() const;
    const Mesh& operator*() const { return *get(); }
    const Mesh* operator->() const { return get(); }
    explicit operator bool() const { return mesh_ || pending_; }
    // Whether the mesh exists yet (a handle of a built mesh always says yes).
    bool built() const { return mesh_ || (pending_ && pending_->mesh); }
    // The same mesh, built or not.
    bool operator==(const SharedMesh& other) const { return Identity() == other.Identity(); }
    bool operator!=(const SharedMesh& other) const { return !(*this == other); }

private:
    struct Pending {
        std::function<Mesh()> build;
        uint64_t id = 0;
        std::shared_ptr<const Mesh> mesh;
    };
    const void* Identity() const { return pending_ ? static_cast<const void*>(pending_.get()) : mesh_.get(); }
    mutable std::shared_ptr<const Mesh> mesh_;  // for a later one, kept once it has been looked at through this copy
    std::shared_ptr<Pending> pending_;           // shared by every copy of a later one
};
