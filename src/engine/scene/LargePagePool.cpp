// Linux only (see LargePagePool.h); the phone page compiles this file to nothing.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include "engine/scene/LargePagePool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

LargePagePool::Carve::~Carve() {
    for (void* chunk : chunks) std::free(chunk);
}

void* LargePagePool::Carve::do_allocate(std::size_t bytes, std::size_t align) {
    const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next) % align) % align;
    if (!next || pad + bytes > left) {
        // A fresh chunk (several, for a request larger than one); the rest of the last is left unused.
        const std::size_t size = (bytes + kChunk - 1) / kChunk * kChunk;
        void* chunk = std::aligned_alloc(kChunk, size);
        if (!chunk) throw std::bad_alloc();
        madvise(chunk, size, MADV_HUGEPAGE);  // advice only: without large pages the chunk works the same
        chunks.push_back(chunk);
        reserved += size;
        next = static_cast<char*>(chunk);
        left = size;
        return do_allocate(bytes, align);
    }
    char* p = next + pad;
    next = p + bytes;
    left -= pad + bytes;
    return p;
}

LargePagePool::LargePagePool() : pools(std::pmr::pool_options{0, kLargestPooled}, &carve) {}

void* LargePagePool::Take(std::size_t size, std::size_t align) {
    if (size > kLargestPooled) return ::operator new(size, std::align_val_t(align));
    return pools.allocate(size, align);
}

void LargePagePool::Give(void* p, std::size_t size, std::size_t align) noexcept {
    if (!p) return;
    if (size > kLargestPooled) {
        ::operator delete(p, size, std::align_val_t(align));
        return;
    }
    pools.deallocate(p, size, align);
}
#endif
