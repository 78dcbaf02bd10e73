// The pool the scene's objects and components are made in on the desktop: blocks of every size an object may have
// come back aligned and apart, a churn of them (prey eaten and laid again all game long) takes no
// more memory than its peak, and what is too big for a pool is left to the general heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/scene/LargePagePool.h"

namespace {
struct Block {
    void* p;
    std::size_t size, align;
};

// A mix like a frame's removals and spawns: several sizes in turn, with the odd wider alignment.
std::vector<Block> TakeMix(LargePagePool& pool, int count) {
    static constexpr std::pair<std::size_t, std::size_t> kKinds[] = {
        {24, 8}, {96, 16}, {240, 16}, {312, 16}, {384, 16}, {1000, 16}, {4096, 16}, {64, 64}};
    std::vector<Block> out;
    for (int i = 0; i < count; i++) {
        const auto [size, align] = kKinds[static_cast<std::size_t>(i) % std::size(kKinds)];
        void* p = pool.Take(size, align);
        std::memset(p, i & 0xFF, size);
        out.push_back({p, size, align});
    }
    return out;
}

TEST(LargePagePool, BlocksComeAlignedAndApartAndAChurnReusesThem) {
    LargePagePool pool;
    std::vector<Block> blocks = TakeMix(pool, 20000);
    for (const Block& b : blocks) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % b.align, 0u) << b.size;
    std::vector<Block> sorted = blocks;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
    for (std::size_t i = 1; i < sorted.size(); i++)
        ASSERT_LE(static_cast<char*>(sorted[i - 1].p) + sorted[i - 1].size, static_cast<char*>(sorted[i].p))
            << "two blocks overlap";
    for (std::size_t i = 0; i < blocks.size(); i++)
        ASSERT_EQ(*static_cast<unsigned char*>(blocks[i].p), i & 0xFF) << "a later block wrote over block " << i;
    const std::size_t peak = pool.Reserved();
    EXPECT_GT(peak, 0u);
    for (int round = 0; round < 5; round++) {
        // Half go, and as many of the same sizes come back.
        for (std::size_t i = static_cast<std::size_t>(round) % 2; i < blocks.size(); i += 2) {
            Block& b = blocks[i];
            pool.Give(b.p, b.size, b.align);
            b.p = pool.Take(b.size, b.align);
            std::memset(b.p, round, b.size);
        }
        EXPECT_EQ(pool.Reserved(), peak) << "round " << round;
    }
    for (const Block& b : blocks) pool.Give(b.p, b.size, b.align);
}

TEST(LargePagePool, BlocksTooBigForAPoolComeFromTheHeap) {
    LargePagePool pool;
    const std::size_t before = pool.Reserved();
    std::vector<Block> big;
    for (int i = 0; i < 8; i++) {
        const std::size_t size = LargePagePool::kLargestPooled + 1 + static_cast<std::size_t>(i) * 100000;
        big.push_back({pool.Take(size, 16), size, 16});
        std::memset(big.back().p, 1, size);
    }
    EXPECT_EQ(pool.Reserved(), before);
    for (const Block& b : big) pool.Give(b.p, b.size, b.align);
}
}  // namespace
