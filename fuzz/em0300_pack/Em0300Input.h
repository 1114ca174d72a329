#pragma once
// The first byte of an em0300 pack input: modulo 7 it picks the pack the
// rest is, its top bit the lying variant, its low bits the sprout's and the
// crawler's kinds; divided by 28 (which leaves all of those be) it picks
// the run of the action sweep.

#include <cstdint>

namespace em0300fuzz {

// Runs of the sweep of actions 0-25, five frames each: 9 actions a run.
constexpr int kRuns = 3;
constexpr unsigned kStride = 28;

// The first byte `first` with the run `run` in place of its own (28 x 6
// keeps a byte of 128 or more there).
constexpr std::uint8_t WithRun(std::uint8_t first, unsigned run)
{
    return static_cast<std::uint8_t>(first % kStride + kStride * ((first >= 128 ? 6 : 0) + run % kRuns));
}
constexpr unsigned RunOf(std::uint8_t first)
{
    return first / kStride;
}

} // namespace em0300fuzz
