#pragma once
// Small blocks that are made and let go all game long (every game object, component and life
// token; prey live a few seconds): a block let go is kept on the list of its size class and
// handed out again by the next request of that class, a few instructions instead of a trip
// through the allocator. Blocks are never handed back to the system: there are only ever as many
// as were alive at once. The game runs on one thread, and so do these lists.
#include <cstddef>
#include <memory>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SHARK_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHARK_ADDRESS_CHECKED 1
#endif
#endif
#ifdef SHARK_ADDRESS_CHECKED
#include <sanitizer/asan_interface.h>
#endif

class FreeBlocks {
public:
    static constexpr size_t kGrain = 16;      // sizes are rounded up to this
    static constexpr size_t kLargest = 1024;  // bigger blocks go straight to the allocator
    // Whether the game's objects come from here. Under the address checker they do not: its own
    // delay before reusing memory is what catches a late use of a removed object.
#ifdef SHARK_ADDRESS_CHECKED
    static constexpr bool kForObjects = false;
#else
    static constexpr bool kForObjects = true;
#endif

    static void* Take(size_t size) {
        if (size > kLargest) return ::operator new(size);
        const size_t c = ClassOf(size);
        Node* n = heads[c];
        if (!n) return ::operator new(c * kGrain);
#ifdef SHARK_ADDRESS_CHECKED
        ASAN_UNPOISON_MEMORY_REGION(n, c * kGrain);
#endif
        heads[c] = n->next;
        return n;
    }
    // `size` is the one the block was taken with.
    static void Give(void* block, size_t size) {
        if (size > kLargest) return ::operator delete(block);
        const size_t c = ClassOf(size);
        Node* n = static_cast<Node*>(block);
        n->next = heads[c];
        heads[c] = n;
#ifdef SHARK_ADDRESS_CHECKED
        // A block on a list is as good as freed: a use of it is still caught until it is taken
        // again. The link stays readable, as the leak checker follows no pointer kept in poisoned
        // memory and would take the rest of the list for leaks.
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(n) + sizeof(Node), c * kGrain - sizeof(Node));
#endif
    }

private:
    struct Node {
        Node* next;
    };
    static size_t ClassOf(size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }
    static inline Node* heads[kLargest / kGrain + 1] = {};
};

// The lists as a standard allocator, for std::allocate_shared: single items come from the lists,
// runs of them from the plain allocator.
template <typename T>
struct FreeListAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the plain allocator's alignment is all a block gets");
    using value_type = T;

    FreeListAllocator() = default;
    template <typename U>
    FreeListAllocator(const FreeListAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n == 1) return static_cast<T*>(FreeBlocks::Take(sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (n == 1) FreeBlocks::Give(p, sizeof(T));
        else std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    bool operator==(const FreeListAllocator<U>&) const {
        return true;
    }
    template <typename U>
    bool operator!=(const FreeListAllocator<U>&) const {
        return false;
    }
};
