/*
 * Keeps the application's flag words in one atomic array and turns bit numbers into a word and a
 * mask. Word checks an index before it hands out a reference, and the header's Store, SetBits,
 * ClearBits and Test go through it. The bit tests differ in their start word alone, so their sets
 * overlap: bit 128 counted from word 10 is bit 0 counted from word 14.
 */
#include "hw/app/GameFlags.h"

#include "hw/debug/HwDebug.h"

namespace GameFlags {

namespace detail {
std::atomic<std::uint32_t> gWords[kWordCount];
} // namespace detail

namespace {
using detail::gWords;
// Takes the reads and writes of a bad index, so Word can return a reference in every case.
std::atomic<std::uint32_t> gDiscard;

// Bit n of the bit set that starts at word `first`, most significant bit
// of each word first.
bool TestSetBit(int first, std::int64_t n)
{
    // n is 64-bit so that a large unsigned number from TestStateBit stays positive and fails the
    // upper bound.
    if (n < 0 || first + n / 32 >= kWordCount) {
        HwDebugPrint("[GameFlags] bit %lld out of range\n", static_cast<long long>(n));
        return false;
    }
    return Test(first + static_cast<int>(n / 32), 0x80000000u >> (n % 32));
}
} // namespace

std::atomic<std::uint32_t>& Word(int index)
{
    if (index < 0 || index >= kWordCount) {
        HwDebugPrint("[GameFlags] word %d out of range\n", index);
        return gDiscard;
    }
    return gWords[index];
}

void ClearWords(int first, int count)
{
    for (int i = first; i < first + count; ++i)
        Store(i, 0);
}

bool TestBit(int n)
{
    return TestSetBit(10, n);
}

bool TestBitFromWord18(int n)
{
    return TestSetBit(18, n);
}

bool TestBitB(int n)
{
    return TestSetBit(14, n);
}

int TestStateBit(std::uint32_t n)
{
    return TestSetBit(6, n) ? 1 : 0;
}

void SetWord14Bit(int n, bool on)
{
    if (n < 0 || 14 + n / 32 >= kWordCount) {
        HwDebugPrint("[GameFlags] bit %d out of range\n", n);
        return;
    }
    // Bit 33 gives word 15 and mask 0x40000000.
    const int word = 14 + n / 32;
    const std::uint32_t mask = 0x80000000u >> (n % 32);
    if (on)
        SetBits(word, mask);
    else
        ClearBits(word, mask);
}

} // namespace GameFlags
