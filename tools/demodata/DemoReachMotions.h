#pragma once
// The player's motions of the set of hand code 3 (the long-reach weapon),
// from one row table: pack, number, frames, loop and flag windows by
// name. The demo packs and the player tests' fixture packs both carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kReachHitFrames = 24;
// The catch window (A6) of the strings and the rising strike.
inline constexpr float kReachCatchFrom = 6.0f;
inline constexpr float kReachCatchTo = 12.0f;
// The cancel window (A4, A5, A19) and the end window (A2).
inline constexpr float kReachCancelFrom = 16.0f;
inline constexpr float kReachEndFrom = 20.0f;
// The swing of the throw: A2 over its first half, A4 over its second.
inline constexpr int kReachSwingFrames = 16;

// "pl0010_NNN.mot" members of "wp00ab.dat" with their sequences.
std::vector<fixtures::DatMember> ReachMotionMembers();
// The members of "em000e.dat" the paired finisher plays.
std::vector<fixtures::DatMember> ReachPairMotionMembers();
// The members of "pl0010.dat" the set plays (the air string's landings).
std::vector<fixtures::DatMember> ReachOwnMotionMembers();

} // namespace demodata
