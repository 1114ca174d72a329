#pragma once
// The first byte of an em1000 pack input: its low bit picks the pack the
// rest is (the body, the motions), its top bit the em1003 body, modulo 7
// the level; divided by 14 (which leaves all of those be) it picks the run
// of the action sweep.

#include "ActionRuns.h"

namespace em1000fuzz {

// Runs of the sweep of actions 0-65, two frames each: 11 actions a run.
constexpr int kRuns = 6;
// 14 x 12 keeps a byte of 128 or more there.
constexpr fuzzruns::cStrideRun kFirst{14, kRuns, 12};

} // namespace em1000fuzz
