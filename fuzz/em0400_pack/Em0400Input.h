#pragma once
// The first byte of an em0400 pack input: bit 0 picks the pack the rest is
// (the body, a pod), bits 1-6 the run of the action sweep, bit 7 the small
// form.

#include <cstdint>

namespace em0400fuzz {

// Runs of the sweep of every action, two frames each: 9 actions a run.
constexpr int kRuns = 8;

constexpr std::uint8_t First(unsigned which, unsigned run, bool small)
{
    return static_cast<std::uint8_t>((which & 1) | (run & 0x3F) << 1 | (small ? 0x80 : 0));
}
constexpr unsigned RunOf(std::uint8_t first)
{
    return (first >> 1) & 0x3F;
}

} // namespace em0400fuzz
