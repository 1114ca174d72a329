#pragma once
// The first byte of a tower bosses' pack input: its low seven bits modulo 6
// pick the pack the rest is (the body, a segment, the arm, a side piece,
// the tip, the other boss), divided by 6 the run of the action sweeps, and
// its top bit the body's actions' second form.

#include <cstdint>

namespace em00d0fuzz {

// Runs of each boss's sweep, five frames an action: 3 of em00d0's 26
// actions a run, 1 of em00e0's 9.
constexpr int kRuns = 9;
constexpr unsigned kPacks = 6;

constexpr std::uint8_t First(unsigned which, unsigned run, bool second)
{
    return static_cast<std::uint8_t>((which % kPacks + kPacks * run) | (second ? 0x80 : 0));
}
constexpr unsigned Which(std::uint8_t first)
{
    return (first & 0x7F) % kPacks;
}
constexpr unsigned RunOf(std::uint8_t first)
{
    return (first & 0x7F) / kPacks;
}
constexpr bool Second(std::uint8_t first)
{
    return first >= 0x80;
}

} // namespace em00d0fuzz
