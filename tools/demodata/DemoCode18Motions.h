#pragma once
// The player's motions of hand weapon code 18 ("wp0034.dat"), from one row
// table: number, frames, loop, the A flag windows and a hand-bone hit
// window. The demo packs and the player tests' fixture packs carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kCode18HitFrames = 24;
inline constexpr float kCode18FollowFrom = 8.0f;  // A6 of the hits, 8-12
inline constexpr float kCode18FollowTo = 12.0f;
inline constexpr float kCode18ShotFrom = 10.0f;   // A6 of 831-834, three frames
inline constexpr float kCode18ShotTo = 12.0f;
inline constexpr float kCode18RingFrom = 6.0f;    // A6 of 892 and 898, two frames
inline constexpr float kCode18RingTo = 7.0f;
inline constexpr int kCode18RingLoopFrames = 30;  // 891 and 897
inline constexpr int kCode18AttackId = 1;
// The hit that moves its root (222's second).
inline constexpr int kCode18RootMotion = 0x851;
// The finishers' hold motions (a wrap ends the hold).
inline constexpr int kCode18HoldFrames = 120;
// The hit whose sequence has no A30 window (222's third hit).
inline constexpr int kCode18NoHoldMotion = 0x852;

// "pl0010_NNN.mot" members of "wp0034.dat" with their sequences.
std::vector<fixtures::DatMember> Code18MotionMembers();

} // namespace demodata
