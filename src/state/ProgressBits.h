#pragma once
// Bit sets of the progress record and the room tables: bit n is the mask
// 0x80000000 >> (n & 31) of word n >> 5 (most significant bit first). The
// set's length is given with every call; a bit number outside it (negative
// ones included) reads 0 and writes nothing, since the numbers come from
// save data and scripts.

#include <cstddef>
#include <cstdint>

namespace ProgressBits {

constexpr std::uint32_t Mask(std::uint32_t n) { return 0x80000000u >> (n & 31); }

inline bool Test(const std::uint32_t* set, std::uint32_t words, std::int64_t n)
{
    return n >= 0 && n < std::int64_t(words) * 32 && (set[n >> 5] & Mask(std::uint32_t(n))) != 0;
}
inline void Set(std::uint32_t* set, std::uint32_t words, std::int64_t n)
{
    if (n >= 0 && n < std::int64_t(words) * 32)
        set[n >> 5] |= Mask(std::uint32_t(n));
}
inline void Clear(std::uint32_t* set, std::uint32_t words, std::int64_t n)
{
    if (n >= 0 && n < std::int64_t(words) * 32)
        set[n >> 5] &= ~Mask(std::uint32_t(n));
}

inline void SetBitInSet(std::uint32_t* set, std::uint32_t words, std::int64_t n, bool on)
{
    if (on)
        Set(set, words, n);
    else
        Clear(set, words, n);
}

// The same for one word and for arrays whose length the type gives.
inline bool Test(const std::uint32_t& word, std::int64_t n) { return Test(&word, 1, n); }
inline void Set(std::uint32_t& word, std::int64_t n) { Set(&word, 1, n); }
inline void Clear(std::uint32_t& word, std::int64_t n) { Clear(&word, 1, n); }
template <std::size_t N>
bool Test(const std::uint32_t (&set)[N], std::int64_t n) { return Test(set, std::uint32_t(N), n); }
template <std::size_t N>
void Set(std::uint32_t (&set)[N], std::int64_t n) { Set(set, std::uint32_t(N), n); }
template <std::size_t N>
void Clear(std::uint32_t (&set)[N], std::int64_t n) { Clear(set, std::uint32_t(N), n); }

} // namespace ProgressBits
