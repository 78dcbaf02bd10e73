#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/FreeList.h"
#include "engine/scene/Object.h"

TEST(FreeBlocks, AGivenBlockGoesToTheNextRequestOfItsSizeClassOnly) {
    struct Case {
        size_t given, asked;
        bool reused;
    };
    const Case table[] = {
        {40, 40, true},    // the same size
        {40, 48, true},    // the same class of sixteen bytes
        {33, 48, true},
        {0, 16, true},     // nothing at all still takes a whole grain
        {48, 49, false},   // the next class up
        {64, 16, false},   // a smaller class
        {1024, 1024, true},
    };
    for (const Case& c : table) {
        void* block = FreeBlocks::Take(c.given);
        FreeBlocks::Give(block, c.given);
        void* next = FreeBlocks::Take(c.asked);
        EXPECT_EQ(next == block, c.reused) << c.given << " then " << c.asked;
        FreeBlocks::Give(next, c.asked);
    }
}

TEST(FreeBlocks, EveryBlockIsAlignedAndAsLargeAsAsked) {
    // Many at once, so that some come from the lists and some afresh; the address checker of the
    // debug build catches a write past a block that is too small.
    const size_t sizes[] = {1, 8, 15, 16, 17, 100, 1023, 1024, 1025, 4000};
    for (int round = 0; round < 2; round++) {
        std::vector<std::pair<void*, size_t>> held;
        for (size_t size : sizes)
            for (int i = 0; i < 3; i++) {
                void* block = FreeBlocks::Take(size);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << size;
                std::memset(block, 0xA5, size);
                held.emplace_back(block, size);
            }
        // No two blocks held at once overlap.
        for (size_t a = 0; a < held.size(); a++)
            for (size_t b = a + 1; b < held.size(); b++) {
                const auto* pa = static_cast<const char*>(held[a].first);
                const auto* pb = static_cast<const char*>(held[b].first);
                EXPECT_TRUE(pa + held[a].second <= pb || pb + held[b].second <= pa) << held[a].second << " and " << held[b].second;
            }
        for (auto& [block, size] : held) FreeBlocks::Give(block, size);
    }
}

#ifdef SHARK_ADDRESS_CHECKED
TEST(FreeBlocks, ABlockOnTheListCountsAsFreedForTheAddressChecker) {
    void* block = FreeBlocks::Take(72);
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    FreeBlocks::Give(block, 72);
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 64));
    void* again = FreeBlocks::Take(72);
    ASSERT_EQ(again, block);
    EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(again) + 64));
    FreeBlocks::Give(again, 72);
}
#endif

TEST(FreeBlocks, LifeTokensOutliveTheirObjectAndTellHandlesItIsGone) {
    struct Thing : Object {};
    std::vector<Handle<Thing>> handles;
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 5; i++) {
        things.push_back(std::make_unique<Thing>());
        handles.emplace_back(things.back().get());
    }
    LifeToken kept = things[2]->Life();
    things[2].reset();
    things[4].reset();
    // A thing made now may take a freed one's blocks, yet the old handles stay dead.
    things.push_back(std::make_unique<Thing>());
    for (int i = 0; i < 5; i++) EXPECT_EQ(handles[i].Get() != nullptr, i != 2 && i != 4) << i;
    EXPECT_FALSE(kept->alive);
    EXPECT_TRUE(things.back()->Alive());
    // A run of tokens at once comes from the plain allocator and goes back there.
    FreeListAllocator<LifeState> allocator;
    LifeState* run = allocator.allocate(3);
    for (int i = 0; i < 3; i++) new (run + i) LifeState{};
    EXPECT_TRUE(run[2].alive);
    allocator.deallocate(run, 3);
}
