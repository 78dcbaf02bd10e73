/*
 * Keeps entries filed under the grid cells their bounds cover, with links both ways: a cell lists
 * its members and an entry lists its cells. Set and Erase go through Place and Unplace, which keep
 * those links and the counters of records, empty cells and unusable bounds in step. Refit rebuilds
 * the cells and the hash table from the entries alone, so cell indices held across it go stale.
 * The box around the gridded entries is adjusted when that is cheap, and otherwise marked unknown
 * until EnsureWorld scans for it.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
constexpr int kCellRange = 1 << 20;  // cells per axis either side of the origin that keys can tell apart

// Strict on each side: bounds that touch a face of the box may be what holds that face in place.
bool Inside(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& a, const glm::vec3& b) {
    return a.x > lo.x && a.y > lo.y && a.z > lo.z && b.x < hi.x && b.y < hi.y && b.z < hi.z;
}
}  // namespace

glm::ivec3 SpatialGrid::CellOf(const glm::vec3& p) const {
    glm::ivec3 c;
    for (int a = 0; a < 3; a++) {
        // Clamped before the cast, so far-off or broken positions land in the outermost cell.
        const float scaled = p[a] * inverseCell;
        const float f = std::isnan(scaled) ? 0.0f : std::clamp(scaled, float(-kCellRange), float(kCellRange - 1));
        int i = int(f);
        // The cast rounds toward zero, so negatives need a step down to be floored: -0.3 casts to
        // 0 and becomes -1.
        if (float(i) > f) i--;
        c[a] = i;
    }
    return c;
}

// Packs a cell into 63 bits, 21 per axis. Adding kCellRange makes each coordinate run from 0 to
// 2^21 - 1, so the fields can't overlap as long as CellOf has clamped them.
uint64_t SpatialGrid::Key(const glm::ivec3& c) {
    const uint64_t x = uint64_t(c.x + kCellRange), y = uint64_t(c.y + kCellRange), z = uint64_t(c.z + kCellRange);
    return (x << 42) | (y << 21) | z;
}

// Entries that share several cells get one agreed cell, whichever comes first. On one axis, cells
// 0..2 and 1..3 give cell 1.
uint64_t SpatialGrid::PairCell(uint32_t a, uint32_t b) const {
    return Key(glm::max(entries[a].minCell, entries[b].minCell));
}

// True only the first time an entry is seen under the current stamp, which marks visits without
// clearing an array for each walk.
bool SpatialGrid::Stamp(uint32_t i) {
    if (stamps[i] == stamp) return false;
    stamps[i] = stamp;
    return true;
}

// 0 is the value unvisited entries start with, so on wrap-around the old marks are wiped and
// counting resumes at 1.
void SpatialGrid::NextStamp() {
    if (++stamp == 0) {
        std::fill(stamps.begin(), stamps.end(), 0u);
        stamp = 1;
    }
}

uint32_t SpatialGrid::FindCell(uint64_t key) const {
    // With no table, tableBits may be 0 and Slot would shift by 64, which is undefined. Otherwise
    // the free slots CellFor maintains end the probe.
    if (table.empty()) return kNone;
    const uint32_t mask = uint32_t(table.size() - 1);
    for (uint32_t s = Slot(key);; s = (s + 1) & mask) {
        const uint32_t c = table[s];
        if (c == kNone || cells[c].key == key) return c;
    }
}

uint32_t SpatialGrid::CellFor(uint64_t key) {
    // At most half full, so a probe ends soon.
    if ((cells.size() + 1) * 2 > table.size()) {
        int bits = std::max(tableBits, 6);
        while ((size_t(1) << bits) < (cells.size() + 1) * 2) bits++;
        if (bits != tableBits || table.empty()) {
            tableBits = bits;
            table.assign(size_t(1) << bits, kNone);
            const uint32_t mask = uint32_t(table.size() - 1);
            for (uint32_t c = 0; c < cells.size(); c++) {
                uint32_t s = Slot(cells[c].key);
                while (table[s] != kNone) s = (s + 1) & mask;
                table[s] = c;
            }
        }
    }
    const uint32_t mask = uint32_t(table.size() - 1);
    uint32_t s = Slot(key);
    for (;; s = (s + 1) & mask) {
        const uint32_t c = table[s];
        if (c == kNone) break;
        if (cells[c].key == key) return c;
    }
    // The probe stopped at a free slot, and the table holds the cell's index rather than a
    // pointer, as cells may reallocate.
    table[s] = uint32_t(cells.size());
    cells.emplace_back();
    cells.back().key = key;
    emptyCells++;  // until its first member arrives
    return table[s];
}

bool SpatialGrid::InCells(const Entry& e, const Bounds& b) const {
    // CellOf is the floor of p / cell, so p lies in cell c exactly when c <= p / cell < c + 1 (a NaN
    // fails; so does a point beyond the cells keys can tell apart, which CellOf then places itself).
    const glm::vec3 lo = b.min() * inverseCell, hi = b.max() * inverseCell;
    for (int a = 0; a < 3; a++) {
        const float first = float(e.minCell[a]), last = float(e.maxCell[a]);
        if (!(lo[a] >= first && lo[a] < first + 1.0f && hi[a] >= last && hi[a] < last + 1.0f)) return false;
    }
    return true;
}

void SpatialGrid::Grow(size_t n) {
    if (entries.size() >= n) return;
    entries.resize(n);
    stamps.resize(n, 0u);
}

void SpatialGrid::CheckCellSize() {
    if (!(cellSize > 0.01f) || !std::isfinite(cellSize)) {
        Log::Warning("physics grid: cell size %g is unusable, using 4", double(cellSize));
        cellSize = 4.0f;
    }
    if (cellSize != placedCell) Refit();
}

void SpatialGrid::Place(uint32_t i) {
    Entry& e = entries[i];
    const glm::ivec3 c0 = CellOf(e.bounds.min()), c1 = CellOf(e.bounds.max());
    e.minCell = c0;
    e.maxCell = c1;
    e.present = 1;
    // Counted in double because three spans of up to 2^21 cells would overflow an int. At the
    // default limit a block of 8 x 8 x 8 = 512 cells still goes in the grid.
    const double count = double(c1.x - c0.x + 1) * double(c1.y - c0.y + 1) * double(c1.z - c0.z + 1);
    if (count > double(maxCellsPerEntry)) {
        e.isLarge = 1;
        large.insert(std::upper_bound(large.begin(), large.end(), i), i);
        return;
    }
    e.isLarge = 0;
    // CellOf finds a cell even for NaN or infinite bounds, so such an entry is filed like the
    // others but counted apart.
    e.unusable = !Usable(e.bounds);
    unusable += e.unusable;
    ShortList<8>& mine = e.cells;
    mine.Clear();
    for (int x = c0.x; x <= c1.x; x++)
        for (int y = c0.y; y <= c1.y; y++)
            for (int z = c0.z; z <= c1.z; z++) {
                // CellFor may grow the cells vector, so the member list is looked up only after it
                // returns.
                const uint32_t c = CellFor(Key({x, y, z}));
                ShortList<5>& m = cells[c].members;
                if (m.count == 0) emptyCells--;
                m.Insert(i);
                mine.PushBack(c);
            }
    records += mine.count;
}

// Undoes Place from the entry's own cell list, without using its bounds, so callers may still read
// the old bounds afterwards. The entry must be present, since the large branch erases whatever
// lower_bound finds.
void SpatialGrid::Unplace(uint32_t i) {
    Entry& e = entries[i];
    e.present = 0;
    if (e.isLarge) {
        large.erase(std::lower_bound(large.begin(), large.end(), i));
        e.isLarge = 0;
        return;
    }
    unusable -= e.unusable;
    e.unusable = 0;
    ShortList<8>& mine = e.cells;
    for (uint32_t k = 0; k < mine.count; k++) {
        ShortList<5>& m = cells[mine[k]].members;
        m.Erase(i);
        if (m.count == 0) emptyCells++;
    }
    records -= mine.count;
    mine.Clear();
}

void SpatialGrid::Sweep() {
    // Moving entries leave empty cells behind; once those outnumber the rest the
    // table is built again from the entries.
    if (emptyCells < 256 || emptyCells * 2 < cells.size()) return;
    Refit();
}

void SpatialGrid::TouchWorld(const Bounds* before, const Bounds* after) {
    // The box around the grid's entries follows a change when the old bounds were strictly inside it
    // (another entry still holds each side) and the new ones are plain numbers; else it is found again.
    if (!worldKnown) return;
    // If the box spans 0..10 on an axis, removing 3..5 can't shrink it there, but removing 0..2
    // might.
    if (before) {
        if (!hasWorld || !Inside(worldLo, worldHi, before->min(), before->max())) {
            worldKnown = false;
            return;
        }
    }
    if (after) {
        const glm::vec3 lo = after->min(), hi = after->max();
        // A minimum or maximum with NaN depends on argument order, so the box isn't extended with
        // such values.
        if (!Finite(lo) || !Finite(hi) || (hasWorld && (!Finite(worldLo) || !Finite(worldHi)))) {
            worldKnown = false;
            return;
        }
        worldLo = hasWorld ? glm::min(worldLo, lo) : lo;
        worldHi = hasWorld ? glm::max(worldHi, hi) : hi;
        hasWorld = true;
        world = Bounds::FromMinMax(worldLo, worldHi);
    }
}

// Large entries are left out, and with no gridded entry the box collapses to the origin and
// hasWorld stays false.
void SpatialGrid::EnsureWorld() {
    if (worldKnown) return;
    glm::vec3 lo(0), hi(0);
    hasWorld = false;
    for (const Entry& e : entries) {
        if (!e.present || e.isLarge) continue;
        lo = hasWorld ? glm::min(lo, e.bounds.min()) : e.bounds.min();
        hi = hasWorld ? glm::max(hi, e.bounds.max()) : e.bounds.max();
        hasWorld = true;
    }
    worldLo = lo;
    worldHi = hi;
    world = Bounds::FromMinMax(lo, hi);
    worldKnown = true;
}

void SpatialGrid::Set(uint32_t i, const Bounds& b) {
    // Done before InCells, which compares against cells placed at the current size.
    if (cellSize != placedCell) CheckCellSize();
    Grow(size_t(i) + 1);
    // Taken after Grow, whose resize may move the entries.
    Entry& e = entries[i];
    if (e.present) {
        const bool wasInGrid = !e.isLarge;
        // A copy, because e.bounds is overwritten before TouchWorld needs the old value.
        const Bounds before = e.bounds;
        if (wasInGrid && InCells(e, b)) {
            // Still in the same cells: only the bounds change.
            const uint8_t bad = !Usable(b);
            unusable = unusable + bad - e.unusable;
            e.unusable = bad;
            e.bounds = b;
            TouchWorld(&before, &b);
            return;
        }
        Unplace(i);
        e.bounds = b;
        Place(i);
        // A null side means the entry was not, or is no longer, among those the box surrounds.
        TouchWorld(wasInGrid ? &before : nullptr, e.isLarge ? nullptr : &b);
    } else {
        e.bounds = b;
        Place(i);
        if (!e.isLarge) TouchWorld(nullptr, &b);
    }
    Sweep();
}

void SpatialGrid::Erase(uint32_t i) {
    if (!Has(i)) return;
    // Read before Unplace, which clears isLarge.
    const bool wasInGrid = !entries[i].isLarge;
    Unplace(i);
    if (wasInGrid) TouchWorld(&entries[i].bounds, nullptr);
    Sweep();
}

// Entries that go must already be erased, since the lists below are mapped without a check for
// kNone.
void SpatialGrid::Renumber(const std::vector<uint32_t>& renumber, size_t count) {
    for (uint32_t i = 0; i < renumber.size() && i < entries.size(); i++) {
        const uint32_t to = renumber[i];
        if (to == kNone || to == i) continue;
        // Kept order means entries only move down, into slots already vacated: {0, ~0u, 1} swaps
        // entry 2 into slot 1.
        std::swap(entries[to], entries[i]);
    }
    entries.resize(count);
    // Marks belong to the old numbers, so they restart at 0 and the next NextStamp gives 1.
    stamps.assign(count, 0u);
    stamp = 0;
    // The order of the entries holds, so every list stays ascending once its numbers are mapped.
    for (uint32_t& l : large) l = renumber[l];
    for (Cell& c : cells)
        for (uint32_t k = 0; k < c.members.count; k++) c.members.Put(k, renumber[c.members[k]]);
}

void SpatialGrid::Refit() {
    if (!(cellSize > 0.01f) || !std::isfinite(cellSize)) {
        Log::Warning("physics grid: cell size %g is unusable, using 4", double(cellSize));
        cellSize = 4.0f;
    }
    placedCell = cellSize;
    inverseCell = 1.0f / cellSize;
    // Place clears and refills each gridded entry's cell list, so stale indices into these vectors
    // are replaced.
    cells.clear();
    table.clear();
    tableBits = 0;
    large.clear();
    records = 0;
    emptyCells = 0;
    unusable = 0;
    // Going up in number means each insertion lands at the end of its ascending list.
    for (uint32_t i = 0; i < entries.size(); i++)
        if (entries[i].present) Place(i);
    worldKnown = false;
}

void SpatialGrid::Build(const std::vector<Bounds>& all) {
    const size_t n = all.size();
    entries.assign(n, Entry{});
    for (size_t i = 0; i < n; i++) {
        entries[i].bounds = all[i];
        // Refit places only entries marked present.
        entries[i].present = 1;
    }
    stamps.assign(n, 0u);
    stamp = 0;
    Refit();
}
