#pragma once
// The broad phase: a uniform grid of cells, each listing the entries whose bounds touch it (in
// entry order). Entries are placed one at a time and stay placed until they move, so a field of
// resting things costs nothing, and an entry that moves within its cells costs a copy of its bounds.
// Cells live in a hash table by their coordinates; empty ones are swept out now and then.
// Pair finding visits only the cells of entries that may report, so its cost follows the nearby pairs.
// Entries that would cover too many cells (a floor, a long wall) are kept aside and checked
// against everything.
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Bounds.h"

class SpatialGrid {
public:
    float cellSize = 4.0f;
    size_t maxCellsPerEntry = 512;

    // Which cell an entry of this edge (its longest side) would ask for on its own: 0 for 4 m, 1 for
    // 8 m, ... 6 for 256 m; kNoSize for an edge that is not a finite number.
    static constexpr uint8_t kNoSize = 255;
    static uint8_t SizeClass(float edge) {
        if (!std::isfinite(edge)) return kNoSize;
        uint8_t k = 0;
        for (float cell = 4.0f; cell < edge && cell < 256.0f; cell *= 2.0f) k++;
        return k;
    }

    // Places entries 0..n-1 anew at these bounds.
    void Build(const std::vector<Bounds>& bounds);
    // Places entry i at these bounds (entering it if it is not in the grid).
    void Set(uint32_t i, const Bounds& b);
    // Takes entry i out of the grid.
    void Erase(uint32_t i);
    // Keeps the first `count` entries; renumber[i] is the new number of entry i, or ~0u for one
    // that goes. The entries must keep their order.
    void Renumber(const std::vector<uint32_t>& renumber, size_t count);
    // Places every entry again at the current cellSize.
    void Refit();

    size_t EntryCount() const { return entries.size(); }
    bool Has(uint32_t i) const { return i < entries.size() && entries[i].present; }
    const Bounds& EntryBounds(uint32_t i) const { return entries[i].bounds; }
    bool IsLarge(uint32_t i) const { return entries[i].isLarge != 0; }
    // The cell where the overlap of two entries in the grid begins; pairs meet in that cell.
    uint64_t PairCell(uint32_t a, uint32_t b) const;
    // Cells in the table and records (entry, cell) in them: what the grid costs to keep.
    size_t CellCount() const { return cells.size(); }
    size_t RecordCount() const { return records; }

    // Calls fn(a, b) once for each pair of entries whose bounds intersect and of which at least one
    // is marked in `active` (one byte per entry). Only the active entries look around them, so a
    // field of resting things costs nothing until something moves among them.
    template <typename F>
    void ForEachPair(const std::vector<uint8_t>& active, F&& fn);
    // The same, for the active entries listed in `activeList` (each also marked in `active`).
    template <typename F>
    void ForEachPairOf(const std::vector<uint32_t>& activeList, const std::vector<uint8_t>& active, F&& fn);
    // Flags per entry for ForEachHotPair.
    static constexpr uint8_t kPendingFlag = 1, kHotFlag = 2;
    // Calls fn(a, b) once for each pair of entries whose bounds intersect, of which one is pending
    // and one (the same or the other) is hot, as marked in `flags`. `pendingList` and `hotList` list
    // the entries so marked. Pairs of two cold entries are never visited: a field of things that
    // move but that nobody listens to costs only what its hot neighbours see of it.
    template <typename F>
    void ForEachHotPair(const std::vector<uint32_t>& pendingList, const std::vector<uint32_t>& hotList,
                        const std::vector<uint8_t>& flags, F&& fn);
    // Calls fn(i) once for each entry whose bounds intersect `query`.
    template <typename F>
    void Query(const Bounds& query, F&& fn);
    // Calls fn(i) once for each entry a ray may touch, cells nearest the origin first. fn returns the
    // distance still worth searching, so a caller that has found a hit can stop the walk early.
    template <typename F>
    void Ray(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, F&& fn);

private:
    // A short list of numbers kept in place, spilling onto the heap only past K: most cells hold
    // one or two entries and most entries sit in a few cells, and a walk over them should not
    // chase a pointer for each.
    template <uint32_t K>
    struct ShortList {
        uint32_t count = 0;
        uint32_t inPlace[K] = {};
        std::vector<uint32_t> spill;

        uint32_t operator[](uint32_t k) const { return k < K ? inPlace[k] : spill[k - K]; }
        void Put(uint32_t k, uint32_t v) { (k < K ? inPlace[k] : spill[k - K]) = v; }
        void PushBack(uint32_t v) {
            if (count < K)
                inPlace[count] = v;
            else
                spill.push_back(v);
            count++;
        }
        void PopBack() {
            count--;
            if (count >= K) spill.pop_back();
        }
        void Clear() {
            count = 0;
            spill.clear();
        }
        // Keeps the list ascending.
        void Insert(uint32_t v) {
            uint32_t at = count;
            while (at > 0 && (*this)[at - 1] > v) at--;
            PushBack(v);
            for (uint32_t k = count - 1; k > at; k--) Put(k, (*this)[k - 1]);
            Put(at, v);
        }
        void Erase(uint32_t v) {
            uint32_t at = 0;
            while (at < count && (*this)[at] != v) at++;
            if (at == count) return;
            for (uint32_t k = at; k + 1 < count; k++) Put(k, (*this)[k + 1]);
            PopBack();
        }
    };
    struct Cell {
        uint64_t key;
        ShortList<5> members;  // ascending
    };
    static constexpr uint32_t kNone = ~0u;

    struct Entry;
    glm::ivec3 CellOf(const glm::vec3& p) const;
    // Whether bounds lie in just the cells the entry sits in.
    bool InCells(const Entry& e, const Bounds& b) const;
    static uint64_t Key(const glm::ivec3& c);
    uint32_t Slot(uint64_t key) const { return uint32_t((key * 0x9E3779B97F4A7C15ull) >> (64 - tableBits)); }
    uint32_t FindCell(uint64_t key) const;
    uint32_t CellFor(uint64_t key);
    void Grow(size_t n);
    void CheckCellSize();
    void Place(uint32_t i);
    void Unplace(uint32_t i);
    void Sweep();
    void TouchWorld(const Bounds* before, const Bounds* after);
    void EnsureWorld();
    bool Stamp(uint32_t i);
    void NextStamp();
    template <typename F>
    void PairsOf(uint32_t a, const std::vector<uint8_t>& active, F& fn);
    template <typename F, typename Accept>
    void PairsWhere(uint32_t a, F& fn, Accept&& accept);
    template <typename F>
    void QueryCells(const Bounds& query, const glm::ivec3& c0, const glm::ivec3& c1, F& fn);
    static bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    static bool Usable(const Bounds& b) { return Finite(b.min()) && Finite(b.max()); }
    template <typename F>
    void LargePairs(const std::vector<uint32_t>* activeList, const std::vector<uint8_t>& active, F& fn);

    // Per entry, together, since a pair test reads most of it.
    struct Entry {
        Bounds bounds;
        glm::ivec3 minCell{0}, maxCell{0};
        uint8_t isLarge = 0, present = 0;
        uint8_t unusable = 0;  // in the cells with bounds that are not plain numbers
        ShortList<8> cells;  // the cells an entry in the grid sits in
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;

    std::vector<uint32_t> large;  // ascending
    std::vector<Cell> cells;
    std::vector<uint32_t> table;  // cell index per hash slot, kNone where free
    int tableBits = 0;
    size_t records = 0;
    size_t emptyCells = 0;
    float placedCell = 0;  // the cell size the entries were placed at
    float inverseCell = 0.25f;
    std::vector<uint32_t> scratch;

    // Around every entry that sits in the grid, kept up as entries come and go when that is cheap.
    Bounds world;
    glm::vec3 worldLo{0}, worldHi{0};
    bool hasWorld = false;
    bool worldKnown = true;
    // Entries in the cells whose bounds are not plain numbers: while there are any, the box around
    // them all is what a query goes by.
    size_t unusable = 0;
};

#include "engine/physics/SpatialGrid.inl"
