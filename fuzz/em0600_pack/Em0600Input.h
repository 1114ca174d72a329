#pragma once
// The first byte of an em0600 pack input: modulo 3 it picks the pack the
// rest is (the body, a limb, a face), divided by 3 the run of the action
// sweep.

#include "ActionRuns.h"

namespace em0600fuzz {

// Runs of the sweep of every action, three frames each: 4 actions a run.
constexpr int kRuns = 8;
constexpr fuzzruns::cPackAndRun kFirst{3};

} // namespace em0600fuzz
