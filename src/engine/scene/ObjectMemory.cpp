/*
 * A compile-time switch picks one Take and Give pair, a shared LargePagePool or the general heap,
 * so a block goes back to where it came from.
 */
#include "engine/scene/ObjectMemory.h"

#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
// GCC reveals the address sanitizer through __SANITIZE_ADDRESS__, Clang through __has_feature,
// hence the second test below.
#define SHARK_OBJECTS_IN_LARGE_PAGES 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef SHARK_OBJECTS_IN_LARGE_PAGES
#endif
#endif

#if defined(SHARK_OBJECTS_IN_LARGE_PAGES)
#include "engine/scene/LargePagePool.h"
#endif

namespace ObjectMemory {
#if defined(SHARK_OBJECTS_IN_LARGE_PAGES)
namespace {
// Built on first use, so objects made during static initialisation find it ready.
LargePagePool& ThePool() {
    // Never taken down: objects still leave as statics are destroyed at exit.
    static LargePagePool* pool = new LargePagePool();
    return *pool;
}
}  // namespace

void* Take(std::size_t size, std::size_t align) { return ThePool().Take(size, align); }
void Give(void* p, std::size_t size, std::size_t align) noexcept { ThePool().Give(p, size, align); }
#else
void* Take(std::size_t size, std::size_t align) {
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(size, std::align_val_t(align));
    return ::operator new(size);
}
void Give(void* p, std::size_t size, std::size_t align) noexcept {
    // Same test as in Take, since aligned new must pair with aligned delete: with a default of 16,
    // 32 goes the aligned way and 16 the plain one.
    if (align > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        ::operator delete(p, size, std::align_val_t(align));
    else
        ::operator delete(p, size);
}
#endif
}  // namespace ObjectMemory
