#pragma once
// Template bodies of SpatialGrid.
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <limits>

template <typename F>
void SpatialGrid::ForEachPair(const std::vector<uint8_t>& active, F&& fn) {
    if (entries.empty() && large.empty()) return;
    for (uint32_t a = 0; a < bounds.size(); a++) {
        if (!active[a] || isLarge[a]) continue;
        for (int x = minCell[a].x; x <= maxCell[a].x; x++)
            for (int y = minCell[a].y; y <= maxCell[a].y; y++)
                for (int z = minCell[a].z; z <= maxCell[a].z; z++) {
                    const uint64_t key = Key({x, y, z});
                    const uint32_t bucket = Bucket(key);
                    for (uint32_t i = bucketStart[bucket]; i < bucketStart[bucket + 1]; i++) {
                        const uint32_t b = entries[i].index;
                        if (entries[i].key != key || b == a) continue;
                        if (active[b] && b < a) continue;  // two active entries meet once, from the lower one
                        if (!bounds[a].Intersects(bounds[b])) continue;
                        // A pair sharing several cells is reported only in the cell where their overlap begins.
                        if (Key(glm::max(minCell[a], minCell[b])) != key) continue;
                        fn(a, b);
                    }
                }
    }
    for (uint32_t a : large)
        for (uint32_t b = 0; b < bounds.size(); b++) {
            if (b == a || (isLarge[b] && b < a) || (!active[a] && !active[b])) continue;
            if (bounds[a].Intersects(bounds[b])) fn(a, b);
        }
}

template <typename F>
void SpatialGrid::Query(const Bounds& query, F&& fn) {
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
    for (uint32_t i : large)
        if (bounds[i].Intersects(query)) fn(i);
    if (!hasWorld || !world.Intersects(query)) return;
    const glm::vec3 lo = glm::max(query.min(), world.min()), hi = glm::min(query.max(), world.max());
    const glm::ivec3 c0 = CellOf(lo), c1 = CellOf(hi);
    const double cells = double(c1.x - c0.x + 1) * double(c1.y - c0.y + 1) * double(c1.z - c0.z + 1);
    if (cells > double(entries.size())) {
        for (uint32_t i = 0; i < bounds.size(); i++)
            if (!isLarge[i] && bounds[i].Intersects(query)) fn(i);
        return;
    }
    for (int x = c0.x; x <= c1.x; x++)
        for (int y = c0.y; y <= c1.y; y++)
            for (int z = c0.z; z <= c1.z; z++) {
                scratch.clear();
                VisitCell({x, y, z}, scratch);
                for (uint32_t i : scratch)
                    if (bounds[i].Intersects(query)) fn(i);
            }
}

template <typename F>
void SpatialGrid::Ray(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, F&& fn) {
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
    float reach = maxDistance;
    for (uint32_t i : large) reach = std::min(reach, fn(i));
    if (!hasWorld) return;
    // Clip the ray to the grid's world so an endless ray walks a finite number of cells.
    float t0 = 0, t1 = reach;
    const glm::vec3 lo = world.min(), hi = world.max();
    for (int a = 0; a < 3; a++) {
        if (std::fabs(dir[a]) < 1e-12f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return;
            continue;
        }
        float ta = (lo[a] - origin[a]) / dir[a], tb = (hi[a] - origin[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return;
    }
    const glm::vec3 start = origin + dir * t0;
    glm::ivec3 cell = glm::clamp(CellOf(start), CellOf(lo), CellOf(hi));
    glm::ivec3 step;
    glm::vec3 tNext, tDelta;
    const float inf = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; a++) {
        if (dir[a] > 0) {
            step[a] = 1;
            tNext[a] = ((float(cell[a]) + 1) * cellSize - origin[a]) / dir[a];
            tDelta[a] = cellSize / dir[a];
        } else if (dir[a] < 0) {
            step[a] = -1;
            tNext[a] = (float(cell[a]) * cellSize - origin[a]) / dir[a];
            tDelta[a] = -cellSize / dir[a];
        } else {
            step[a] = 0;
            tNext[a] = inf;
            tDelta[a] = inf;
        }
    }
    float tEnter = t0;
    const glm::ivec3 last = CellOf(hi), first = CellOf(lo);
    while (tEnter <= std::min(t1, reach)) {
        scratch.clear();
        VisitCell(cell, scratch);
        for (uint32_t i : scratch) reach = std::min(reach, fn(i));
        int a = 0;
        if (tNext.y < tNext[a]) a = 1;
        if (tNext.z < tNext[a]) a = 2;
        tEnter = tNext[a];
        tNext[a] += tDelta[a];
        cell[a] += step[a];
        if (cell[a] < first[a] || cell[a] > last[a]) break;
    }
}
