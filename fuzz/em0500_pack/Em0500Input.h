#pragma once
// The first byte of an em0500 pack input: modulo 2 it picks the pack the
// rest is (the body, a strand), divided by 2 the run of the action
// sweep.

#include "ActionRuns.h"

namespace em0500fuzz {

// Runs of the sweep of every action, three frames each: 6 actions a run.
constexpr int kRuns = 8;
constexpr fuzzruns::cPackAndRun kFirst{2};

} // namespace em0500fuzz
