#pragma once
// Values compared bit for bit, for the caches that must give the very numbers they stand for: a value
// written back unchanged (or a NaN left alone) counts as the same, a -0 for a 0 does not. Eight bytes
// at a time, which the compiler keeps inline (a library memcmp costs more than the comparison).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The bits that differ, folded together: 0 exactly when the two are the same bits.
template <typename T>
uint64_t BitsDiffer(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0);
    uint64_t diff = 0;
    size_t k = 0;
    for (; k + 8 <= sizeof(T); k += 8) {
        uint64_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + k, 8);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + k, 8);
        diff |= x ^ y;
    }
    if (k < sizeof(T)) {
        uint32_t x, y;
        std::memcpy(&x, reinterpret_cast<const char*>(&a) + k, 4);
        std::memcpy(&y, reinterpret_cast<const char*>(&b) + k, 4);
        diff |= x ^ y;
    }
    return diff;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return BitsDiffer(a, b) == 0;
}

// Two lists of values, the same length and each pair the same bits.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}
