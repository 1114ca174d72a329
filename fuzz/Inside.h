#pragma once
// Checks of the fuzz targets: what a reader hands out lies inside its input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzzcheck {

// Aborts unless [p, p + n) lies inside [base, base + size).
inline void Inside(const void* base, std::size_t size, const void* p, std::uint64_t n)
{
    const auto b = reinterpret_cast<std::uintptr_t>(base);
    const auto q = reinterpret_cast<std::uintptr_t>(p);
    if (q < b || q - b > size || n > size - (q - b))
        std::abort();
}

// Aborts unless the string at p ends, with its terminator, inside the input.
inline void StringInside(const void* base, std::size_t size, const char* p)
{
    Inside(base, size, p, 0);
    const std::size_t left = size - (reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(base));
    if (std::memchr(p, 0, left) == nullptr)
        std::abort();
}

} // namespace fuzzcheck
