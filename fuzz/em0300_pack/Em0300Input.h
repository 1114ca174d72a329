#pragma once
// The first byte of an em0300 pack input: modulo 7 it picks the pack the
// rest is, its top bit the lying variant, its low bits the sprout's and the
// crawler's kinds; divided by 28 (which leaves all of those be) it picks
// the run of the action sweep.

#include "ActionRuns.h"

namespace em0300fuzz {

// Runs of the sweep of actions 0-25, five frames each: 9 actions a run.
constexpr int kRuns = 3;
// 28 x 6 keeps a byte of 128 or more there.
constexpr fuzzruns::cStrideRun kFirst{28, kRuns, 6};

} // namespace em0300fuzz
