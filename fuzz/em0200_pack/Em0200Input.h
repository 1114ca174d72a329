#pragma once
// The first byte of an em0200 pack input: the run of the action sweep.

namespace em0200fuzz {

// Runs of the sweep of every action, two frames each: 8 actions a run.
constexpr int kRuns = 8;

} // namespace em0200fuzz
