#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
constexpr int kCellRange = 1 << 20;  // cells per axis either side of the origin that keys can tell apart
}

glm::ivec3 SpatialGrid::CellOf(const glm::vec3& p) const {
    glm::ivec3 c;
    for (int a = 0; a < 3; a++) {
        // Clamped before the cast, so far-off or broken positions land in the outermost cell.
        const float scaled = p[a] * inverseCell;
        const float f = std::isnan(scaled) ? 0.0f : std::clamp(scaled, float(-kCellRange), float(kCellRange - 1));
        int i = int(f);
        if (float(i) > f) i--;
        c[a] = i;
    }
    return c;
}

uint64_t SpatialGrid::Key(const glm::ivec3& c) {
    const uint64_t x = uint64_t(c.x + kCellRange), y = uint64_t(c.y + kCellRange), z = uint64_t(c.z + kCellRange);
    return (x << 42) | (y << 21) | z;
}

bool SpatialGrid::Stamp(uint32_t i) {
    if (stamps[i] == stamp) return false;
    stamps[i] = stamp;
    return true;
}

void SpatialGrid::VisitCell(const glm::ivec3& cell, std::vector<uint32_t>& out) {
    if (entries.empty()) return;
    const uint64_t key = Key(cell);
    const uint32_t bucket = Bucket(key);
    for (uint32_t i = bucketStart[bucket]; i < bucketStart[bucket + 1]; i++)
        if (entries[i].key == key && Stamp(entries[i].index)) out.push_back(entries[i].index);
}

void SpatialGrid::Build(const std::vector<Bounds>& all) {
    if (!(cellSize > 0.01f) || !std::isfinite(cellSize)) {
        Log::Warning("physics grid: cell size %g is unusable, using 4", double(cellSize));
        cellSize = 4.0f;
    }
    inverseCell = 1.0f / cellSize;
    bounds = all;
    unsorted.clear();
    large.clear();
    minCell.assign(bounds.size(), glm::ivec3(0));
    maxCell.assign(bounds.size(), glm::ivec3(0));
    isLarge.assign(bounds.size(), 0);
    stamps.assign(bounds.size(), 0u);
    stamp = 0;
    hasWorld = false;
    glm::vec3 lo(0), hi(0);
    for (uint32_t i = 0; i < bounds.size(); i++) {
        const glm::ivec3 c0 = CellOf(bounds[i].min()), c1 = CellOf(bounds[i].max());
        minCell[i] = c0;
        maxCell[i] = c1;
        const double cells = double(c1.x - c0.x + 1) * double(c1.y - c0.y + 1) * double(c1.z - c0.z + 1);
        if (cells > double(maxCellsPerEntry)) {
            isLarge[i] = 1;
            large.push_back(i);
            continue;
        }
        for (int x = c0.x; x <= c1.x; x++)
            for (int y = c0.y; y <= c1.y; y++)
                for (int z = c0.z; z <= c1.z; z++) unsorted.push_back({Key({x, y, z}), i});
        lo = hasWorld ? glm::min(lo, bounds[i].min()) : bounds[i].min();
        hi = hasWorld ? glm::max(hi, bounds[i].max()) : bounds[i].max();
        hasWorld = true;
    }
    world = Bounds::FromMinMax(lo, hi);
    // About two buckets per record keeps most buckets to a single cell.
    bucketBits = 4;
    while ((size_t(1) << bucketBits) < unsorted.size() * 2 && bucketBits < 30) bucketBits++;
    const size_t buckets = size_t(1) << bucketBits;
    bucketStart.assign(buckets + 1, 0u);
    for (const Entry& e : unsorted) bucketStart[Bucket(e.key) + 1]++;
    for (size_t b = 0; b < buckets; b++) bucketStart[b + 1] += bucketStart[b];
    entries.resize(unsorted.size());
    std::vector<uint32_t>& fill = scratch;
    fill.assign(bucketStart.begin(), bucketStart.end() - 1);
    for (const Entry& e : unsorted) entries[fill[Bucket(e.key)]++] = e;
}
