#include "hw/app/GameFlags.h"

#include "hw/debug/HwDebug.h"

namespace GameFlags {

namespace detail {
std::atomic<std::uint32_t> gWords[kWordCount];
} // namespace detail

namespace {
using detail::gWords;
std::atomic<std::uint32_t> gDiscard;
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

namespace {

bool TestBitFrom(int firstWord, int n)
{
    if (n < 0 || firstWord + n / 32 >= kWordCount) {
        HwDebugPrint("[GameFlags] bit %d of word %d on out of range\n", n, firstWord);
        return false;
    }
    return Test(firstWord + n / 32, 0x80000000u >> (n % 32));
}

} // namespace

bool TestBit(int n)
{
    return TestBitFrom(10, n);
}

bool TestBitFromWord18(int n)
{
    return TestBitFrom(18, n);
}

void SetWord14Bit(int n, bool on)
{
    if (n < 0 || 14 + n / 32 >= kWordCount) {
        HwDebugPrint("[GameFlags] bit %d out of range\n", n);
        return;
    }
    const int word = 14 + n / 32;
    const std::uint32_t mask = 0x80000000u >> (n % 32);
    if (on)
        SetBits(word, mask);
    else
        ClearBits(word, mask);
}

} // namespace GameFlags
