#pragma once
// The player's motions of foot weapon code 8 with the sequences we author
// for them: the kicks strike with the foot bone and open their cancel
// windows (A4, A5, A19) late, the recoveries and closings their end window
// (A2), the loop kicks their next-kick moment (A6), the spins and the skate
// loops wrap. "wp00a5.dat" carries the set's own motions and the sequences
// it binds to the player's kicks; "pl0010.dat" gains the foot string kicks
// (110-117). The demo packs and the player tests' fixture packs both
// carry them.

#include "demodata/DemoEffectLooks.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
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
// The flurries' opening cue in the foot weapon's table ("wp0005.sdx" of
// "wp0005.dat"); the spins' turn cue is one of the player's own table.
inline constexpr std::uint32_t kKick8FootCue = 7;

// The spins' foot pairs (0x15 of 192, 0x1c of 188, 0x1d and 0x1e of 190)
// have a look on the foot weapon (sub-variant 3): a green billboard beside
// the skate of its bone 2, a colour no other demo model shows.
inline constexpr std::uint32_t kKick8SpinRgb = 0x30ff30;
inline constexpr int kKick8SkateBone = 2;
inline constexpr cEffectLook kKick8SpinLooks[] = {
    {0x15, 3, kKick8SkateBone, {-0.95f, -1.2f, 0.0f}, kKick8SpinRgb, 120},
    {0x1c, 3, kKick8SkateBone, {-0.95f, -1.2f, 0.0f}, kKick8SpinRgb, 120},
    {0x1d, 3, kKick8SkateBone, {-0.95f, -1.2f, 0.0f}, kKick8SpinRgb, 120},
    {0x1e, 3, kKick8SkateBone, {-0.95f, -1.2f, 0.0f}, kKick8SpinRgb, 120},
};

// "pl0010_NNN.mot" members of "wp00a5.dat" with their sequences.
std::vector<fixtures::DatMember> Kick8SetMotionMembers();
// "wp00a5.dat": the members, the set's motions and the bank "wp0005.eff"
// with the full-body weapons' effects and the set's, the spins' looks
// drawn or not.
fixtures::Bytes Kick8WeaponPack(std::vector<fixtures::DatMember> members, bool spinLooksShown = true);
// The foot weapon's effect numbers the set starts (bank 0x30005): the
// pairs 8-0x1e, 0x28-0x2e, 0x3d-0x40 and the opening's 0x44.
std::vector<int> Kick8Effects();
// The foot string kicks and recoveries of "pl0010.dat" (110-117).
std::vector<fixtures::DatMember> Kick8OwnMotionMembers();

} // namespace demodata
