#pragma once
// The player's motions of the weapon set of hand code 9 ("wp00a3.dat"),
// from one row table: number, frames, loop, flag windows by name, a hit
// window and the sequence count. The demo pack and the player tests'
// fixture packs both carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kWp00a3StrikeFrames = 24;
inline constexpr float kWp00a3CancelFrom = 14.0f;
inline constexpr int kWp00a3ChargeOpeningFrames = 12;
inline constexpr int kWp00a3FlurryLoopFrames = 60;

// "pl0010_NNN.mot" members of "wp00a3.dat" with their sequences.
std::vector<fixtures::DatMember> Wp00a3MotionMembers();

} // namespace demodata
