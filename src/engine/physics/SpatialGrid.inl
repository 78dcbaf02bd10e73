#pragma once
// Template bodies of SpatialGrid.
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <limits>

template <typename F>
void SpatialGrid::PairsOf(uint32_t a, const std::vector<uint8_t>& active, F& fn) {
    const Entry& ea = entries[a];
    const ShortList<8>& mine = ea.cells;
    for (uint32_t k = 0; k < mine.count; k++) {
        const Cell& cell = cells[mine[k]];
        if (cell.members.count == 1) continue;  // only a itself
        for (uint32_t m = 0; m < cell.members.count; m++) {
            const uint32_t b = cell.members[m];
            if (b == a) continue;
            if (active[b] && b < a) continue;  // two active entries meet once, from the lower one
            const Entry& eb = entries[b];
            if (!ea.bounds.Intersects(eb.bounds)) continue;
            // A pair sharing several cells is reported only in the cell where their overlap begins.
            if (Key(glm::max(ea.minCell, eb.minCell)) != cell.key) continue;
            fn(a, b);
        }
    }
}

template <typename F, typename Accept>
void SpatialGrid::PairsWhere(uint32_t a, F& fn, Accept&& accept) {
    const Entry& ea = entries[a];
    const ShortList<8>& mine = ea.cells;
    for (uint32_t k = 0; k < mine.count; k++) {
        const Cell& cell = cells[mine[k]];
        if (cell.members.count == 1) continue;  // only a itself
        for (uint32_t m = 0; m < cell.members.count; m++) {
            const uint32_t b = cell.members[m];
            if (b == a || !accept(b)) continue;
            const Entry& eb = entries[b];
            if (!ea.bounds.Intersects(eb.bounds)) continue;
            if (Key(glm::max(ea.minCell, eb.minCell)) != cell.key) continue;
            fn(a, b);
        }
    }
}

template <typename F>
void SpatialGrid::ForEachHotPair(const std::vector<uint32_t>& pendingList, const std::vector<uint32_t>& hotList,
                                 const std::vector<uint8_t>& flags, F&& fn) {
    if (records == 0 && large.empty()) return;
    constexpr uint8_t both = kPendingFlag | kHotFlag;
    for (uint32_t a : hotList) {
        const Entry& ea = entries[a];
        if (!ea.present || ea.isLarge) continue;
        if (flags[a] & kPendingFlag) {
            // It meets everything near it; two pending hot entries meet once, from the lower one.
            PairsWhere(a, fn, [&](uint32_t b) { return !(b < a && (flags[b] & both) == both); });
        } else if (ea.cells.count <= pendingList.size()) {
            // Resting: only the pending cold ones near it are new to it (pending hot ones find it themselves).
            PairsWhere(a, fn, [&](uint32_t b) { return (flags[b] & both) == kPendingFlag; });
        } else {
            // Over more cells than there are pending entries: those are fewer to look at.
            for (uint32_t b : pendingList) {
                const Entry& eb = entries[b];
                if ((flags[b] & both) != kPendingFlag || !eb.present || eb.isLarge) continue;
                if (ea.bounds.Intersects(eb.bounds)) fn(a, b);
            }
        }
    }
    for (uint32_t a : large) {
        const Bounds& ba = entries[a].bounds;
        const bool hotA = (flags[a] & kHotFlag) != 0;
        if (flags[a] & kPendingFlag) {
            for (uint32_t b = 0; b < entries.size(); b++) {
                const Entry& eb = entries[b];
                if (b == a || !eb.present || (eb.isLarge && b < a && (flags[b] & kPendingFlag))) continue;
                if (!hotA && !(flags[b] & kHotFlag)) continue;
                if (ba.Intersects(eb.bounds)) fn(a, b);
            }
        } else {
            // A resting large entry only meets the pending ones (a pending large one finds it itself).
            for (uint32_t b : pendingList) {
                const Entry& eb = entries[b];
                if (b == a || !eb.present || eb.isLarge) continue;
                if (!hotA && !(flags[b] & kHotFlag)) continue;
                if (ba.Intersects(eb.bounds)) fn(a, b);
            }
        }
    }
}

template <typename F>
void SpatialGrid::LargePairs(const std::vector<uint32_t>* activeList, const std::vector<uint8_t>& active, F& fn) {
    for (uint32_t a : large) {
        const Bounds& ba = entries[a].bounds;
        if (active[a] || !activeList) {
            for (uint32_t b = 0; b < entries.size(); b++) {
                const Entry& eb = entries[b];
                if (b == a || !eb.present || (eb.isLarge && b < a) || (!active[a] && !active[b])) continue;
                if (ba.Intersects(eb.bounds)) fn(a, b);
            }
        } else {
            // A resting large entry only meets the active ones.
            for (uint32_t b : *activeList) {
                const Entry& eb = entries[b];
                if (b == a || !eb.present || (eb.isLarge && b < a)) continue;
                if (ba.Intersects(eb.bounds)) fn(a, b);
            }
        }
    }
}

template <typename F>
void SpatialGrid::ForEachPair(const std::vector<uint8_t>& active, F&& fn) {
    if (records == 0 && large.empty()) return;
    for (uint32_t a = 0; a < entries.size(); a++)
        if (active[a] && entries[a].present && !entries[a].isLarge) PairsOf(a, active, fn);
    LargePairs(nullptr, active, fn);
}

template <typename F>
void SpatialGrid::ForEachPairOf(const std::vector<uint32_t>& activeList, const std::vector<uint8_t>& active, F&& fn) {
    if (records == 0 && large.empty()) return;
    for (uint32_t a : activeList)
        if (entries[a].present && !entries[a].isLarge) PairsOf(a, active, fn);
    LargePairs(&activeList, active, fn);
}

template <typename F>
void SpatialGrid::Query(const Bounds& query, F&& fn) {
    NextStamp();
    for (uint32_t i : large)
        if (entries[i].bounds.Intersects(query)) fn(i);
    if (unusable == 0 && !worldKnown) {
        // A query over fewer cells than there are records walks its own cells as they are. The cells
        // outside the box around every entry hold nothing, so it meets what the clipped walk below
        // would, in the same order, without the look over every entry that finding the box takes.
        const glm::vec3 lo = query.min(), hi = query.max();
        if (Finite(lo) && Finite(hi)) {
            const glm::ivec3 c0 = CellOf(lo), c1 = CellOf(hi);
            const double count = double(c1.x - c0.x + 1) * double(c1.y - c0.y + 1) * double(c1.z - c0.z + 1);
            if (count <= double(records)) {
                QueryCells(query, c0, c1, fn);
                return;
            }
        }
    }
    EnsureWorld();
    if (!hasWorld || !world.Intersects(query)) return;
    const glm::vec3 lo = glm::max(query.min(), world.min()), hi = glm::min(query.max(), world.max());
    const glm::ivec3 c0 = CellOf(lo), c1 = CellOf(hi);
    const double count = double(c1.x - c0.x + 1) * double(c1.y - c0.y + 1) * double(c1.z - c0.z + 1);
    if (count > double(records)) {
        for (uint32_t i = 0; i < entries.size(); i++)
            if (entries[i].present && !entries[i].isLarge && entries[i].bounds.Intersects(query)) fn(i);
        return;
    }
    QueryCells(query, c0, c1, fn);
}

template <typename F>
void SpatialGrid::QueryCells(const Bounds& query, const glm::ivec3& c0, const glm::ivec3& c1, F& fn) {
    for (int x = c0.x; x <= c1.x; x++)
        for (int y = c0.y; y <= c1.y; y++)
            for (int z = c0.z; z <= c1.z; z++) {
                const uint32_t c = FindCell(Key({x, y, z}));
                if (c == kNone) continue;
                // fn only reads, so the cell's list can be walked in place.
                const ShortList<5>& members = cells[c].members;
                for (uint32_t m = 0; m < members.count; m++) {
                    const uint32_t i = members[m];
                    if (Stamp(i) && entries[i].bounds.Intersects(query)) fn(i);
                }
            }
}

template <typename F>
void SpatialGrid::Ray(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, F&& fn) {
    NextStamp();
    float reach = maxDistance;
    for (uint32_t i : large) reach = std::min(reach, fn(i));
    EnsureWorld();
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
        const uint32_t c = FindCell(Key(cell));
        if (c != kNone) {
            // fn only reads, so the cell's list can be walked in place.
            const ShortList<5>& members = cells[c].members;
            for (uint32_t m = 0; m < members.count; m++) {
                const uint32_t i = members[m];
                if (Stamp(i)) reach = std::min(reach, fn(i));
            }
        }
        int a = 0;
        if (tNext.y < tNext[a]) a = 1;
        if (tNext.z < tNext[a]) a = 2;
        tEnter = tNext[a];
        tNext[a] += tDelta[a];
        cell[a] += step[a];
        if (cell[a] < first[a] || cell[a] > last[a]) break;
    }
}
