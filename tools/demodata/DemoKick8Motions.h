#pragma once
// The player's motions of foot weapon code 8 with the sequences we author
// for them: the kicks strike with the foot bone and open their cancel
// windows (A4, A5, A19) late, the recoveries and closings their end window
// (A2), the loop kicks their next-kick moment (A6), the spins and the skate
// loops wrap. "wp00a5.dat" carries the set's own motions and the sequences
// it binds to the player's kicks; "pl0010.dat" gains the foot string kicks
// (110-117). The demo packs and the player tests' fixture packs both
// carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kKick8Frames = 24;
inline constexpr float kKick8CancelFrom = 12.0f;
inline constexpr int kKick8LoopFrames = 8;
inline constexpr float kKick8NextFrom = 6.0f;
inline constexpr int kKick8OpeningFrames = 10;
inline constexpr int kKick8ClosingFrames = 12;
inline constexpr int kKick8SpinFrames = 20;
inline constexpr int kKick8FootBone = 0;

// "pl0010_NNN.mot" members of "wp00a5.dat" with their sequences.
std::vector<fixtures::DatMember> Kick8SetMotionMembers();
// The members with the set's motions after them ("wp00a5.dat").
std::vector<fixtures::DatMember> WithKick8SetMotions(std::vector<fixtures::DatMember> members);
// The foot string kicks and recoveries of "pl0010.dat" (110-117).
std::vector<fixtures::DatMember> Kick8OwnMotionMembers();

} // namespace demodata
