#pragma once
// The global game-state flag sets that cut-scene events raise: flag n is
// bit n counted from the top (0x80000000 >> n) of the first set; a second
// set of the same form beside it. Events do not raise any yet: all clear.

#include <cstdint>

int IsStateFlag(int n);
int IsStateFlagB(int n);
// The whole words (0 first set, 1 second); a set outside 0-1 reads 0.
std::uint32_t StateFlagWord(int set);
void SetStateFlagWord(int set, std::uint32_t word);
