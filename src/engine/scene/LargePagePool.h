#pragma once
// The desktop's home for the scene's objects (see ObjectMemory.h). Built on Linux only, where the
// system takes the advice to back memory with large pages.
#include <cstddef>
#include <memory_resource>
#include <vector>

// Blocks up to kLargestPooled bytes come from pools by size, carved from chunks of kChunk bytes
// that the system is asked to back with large pages; bigger ones come from the general heap. A
// block given back is taken again by the next of its size; chunks are kept until the pool goes.
class LargePagePool {
public:
    static constexpr std::size_t kLargestPooled = 4096;
    static constexpr std::size_t kChunk = std::size_t(2) << 20;

    LargePagePool();
    LargePagePool(const LargePagePool&) = delete;
    LargePagePool& operator=(const LargePagePool&) = delete;
    void* Take(std::size_t size, std::size_t align);
    void Give(void* p, std::size_t size, std::size_t align) noexcept;
    // Bytes of chunks asked of the system so far.
    std::size_t Reserved() const { return carve.reserved; }

private:
    // Carves the pools' requests one after another out of whole chunks, and frees them once the
    // pools (declared after it) are gone.
    struct Carve : std::pmr::memory_resource {
        ~Carve() override;
        std::size_t reserved = 0;
        char* next = nullptr;
        std::size_t left = 0;
        std::vector<void*> chunks;
        void* do_allocate(std::size_t bytes, std::size_t align) override;
        void do_deallocate(void*, std::size_t, std::size_t) override {}  // kept until the pool goes
        bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    };
    Carve carve;
    std::pmr::unsynchronized_pool_resource pools;
};
