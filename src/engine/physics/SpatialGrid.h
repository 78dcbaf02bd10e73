#pragma once
// The broad phase: a uniform grid rebuilt each physics step, kept as (cell, entry) records grouped
// by a hash of the cell with one counting sort, so building costs the same for any spread of
// colliders. Pair finding visits only the cells of entries that may report, so its cost follows
// the nearby pairs.
// Entries that would cover too many cells (a sea floor, a long wall) are kept aside and checked
// against everything.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Bounds.h"

class SpatialGrid {
public:
    float cellSize = 4.0f;
    size_t maxCellsPerEntry = 512;

    void Build(const std::vector<Bounds>& bounds);
    size_t EntryCount() const { return bounds.size(); }
    const Bounds& EntryBounds(uint32_t i) const { return bounds[i]; }

    // Calls fn(a, b) once for each pair of entries whose bounds intersect and of which at least one
    // is marked in `active` (one byte per entry). Only the active entries look around them, so a
    // field of resting things costs nothing until something moves among them.
    template <typename F>
    void ForEachPair(const std::vector<uint8_t>& active, F&& fn);
    // Calls fn(i) once for each entry whose bounds intersect `query`.
    template <typename F>
    void Query(const Bounds& query, F&& fn);
    // Calls fn(i) once for each entry a ray may touch, cells nearest the origin first. fn returns the
    // distance still worth searching, so a caller that has found a hit can stop the walk early.
    template <typename F>
    void Ray(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, F&& fn);

private:
    struct Entry {
        uint64_t key;
        uint32_t index;
    };
    glm::ivec3 CellOf(const glm::vec3& p) const;
    static uint64_t Key(const glm::ivec3& c);
    uint32_t Bucket(uint64_t key) const { return uint32_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits)); }
    bool Stamp(uint32_t i);
    void VisitCell(const glm::ivec3& cell, std::vector<uint32_t>& out);

    std::vector<Bounds> bounds;
    std::vector<Entry> entries;         // grouped by bucket
    std::vector<Entry> unsorted;
    std::vector<uint32_t> bucketStart;  // entries of bucket b are [bucketStart[b], bucketStart[b + 1])
    int bucketBits = 4;
    float inverseCell = 0.25f;
    std::vector<uint32_t> large;
    std::vector<glm::ivec3> minCell, maxCell;
    std::vector<uint8_t> isLarge;
    std::vector<uint32_t> stamps;
    std::vector<uint32_t> scratch;
    uint32_t stamp = 0;
    Bounds world;  // around every entry that sits in the grid
    bool hasWorld = false;
};

#include "engine/physics/SpatialGrid.inl"
