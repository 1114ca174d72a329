/*
 * Reads state flags, most significant bit first, from GameFlags words starting at word 2, and from
 * a separate single word kept here.
 */
#include "state/StateFlags.h"

#include "hw/app/GameFlags.h"

namespace {

constexpr int kFirstWord = 2;
constexpr int kFlags = (GameFlags::kWordCount - kFirstWord) * 32;

std::uint32_t gSecondSet = 0;

} // namespace

int IsStateFlag(int n)
{
    if (n < 0 || n >= kFlags)
        return 0;
    // Flag 33 is word 3, mask 0x40000000. The range check above keeps both the word index and the
    // shift valid.
    return GameFlags::Test(kFirstWord + n / 32, 0x80000000u >> (n % 32)) ? 1 : 0;
}

int TestBitMsbFirst(std::uint32_t word, int n)
{
    if (n < 0 || n > 31)
        return 0;
    return (word & (0x80000000u >> n)) != 0 ? 1 : 0;
}

int IsStateFlagB(int n)
{
    if (n < 0 || n > 31)
        return 0;
    return (gSecondSet & (0x80000000u >> n)) != 0 ? 1 : 0;
}

std::uint32_t StateFlagWord(int set)
{
    if (set == 0)
        return GameFlags::Get(kFirstWord);
    // Unlike set 0, this covers only 32 flags.
    return set == 1 ? gSecondSet : 0;
}

void SetStateFlagWord(int set, std::uint32_t word)
{
    if (set == 0)
        GameFlags::Store(kFirstWord, word);
    else if (set == 1)
        gSecondSet = word;
}
