/*
 * Keeps two flag words in static storage, read by single flag or as whole words.
 */
#include "event/StateFlags.h"

namespace {

std::uint32_t gWords[2] = {};

int Test(std::uint32_t word, int n)
{
    // Also keeps the shift below within the word's 32 bits.
    if (n < 0 || n > 31)
        return 0;
    return (word & (0x80000000u >> n)) != 0 ? 1 : 0;
}

} // namespace

int IsStateFlag(int n) { return Test(gWords[0], n); }
int IsStateFlagB(int n) { return Test(gWords[1], n); }

std::uint32_t StateFlagWord(int set) { return set == 0 || set == 1 ? gWords[set] : 0; }

void SetStateFlagWord(int set, std::uint32_t word)
{
    if (set == 0 || set == 1)
        gWords[set] = word;
}
