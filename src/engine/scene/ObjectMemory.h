#pragma once
// Where the scene's objects and components live. A frame walks thousands of them (the prey, their
// colliders and bodies), each a few hundred bytes; on the desktop they are kept together in large
// pages (LargePagePool.h), so a walk over them misses the address cache far less often than over
// the general heap, where they lie scattered among everything else. The phone page (which has no
// large pages) and builds with the address sanitizer (which must see a use after a removal) take
// them from the general heap. Objects are made and removed on the game's thread only.
#include <cstddef>

namespace ObjectMemory {
// A block of `size` bytes aligned to `align`, and its return (with the same size and alignment).
void* Take(std::size_t size, std::size_t align);
void Give(void* p, std::size_t size, std::size_t align) noexcept;
}  // namespace ObjectMemory
