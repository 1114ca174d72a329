#pragma once
// The game-state flags: flag n is bit n, counted from the most significant
// bit, of the GameFlags bit set that starts at word 2 (flag 1 is word 2's
// 0x40000000, raised while a numbered event holds the game). A second set of
// the same form stands beside it, of its own.

#include <cstdint>

int IsStateFlag(int n);
// Bit n (0-31) of the word counted from its most significant bit; 0
// outside 0-31.
int TestBitMsbFirst(std::uint32_t word, int n);
int IsStateFlagB(int n);
// The whole words: set 0 is GameFlags word 2, set 1 the second set; a set
// outside 0-1 reads 0.
std::uint32_t StateFlagWord(int set);
void SetStateFlagWord(int set, std::uint32_t word);
