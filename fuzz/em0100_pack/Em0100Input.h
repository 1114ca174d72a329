#pragma once
// The first byte of an em0100 pack input: the run of the action sweep.

namespace em0100fuzz {

// Runs of the sweep of its 57 actions, six frames each: 8 actions a run.
constexpr int kRuns = 8;

} // namespace em0100fuzz
