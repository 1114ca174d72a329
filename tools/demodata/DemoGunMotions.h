#pragma once
// The player's motions of the weapon set of hand codes 2 and 16, from one
// row table: pack, number, frames, loop, flag windows by name and hit
// windows (bone, radius, attack id). The demo packs and the player tests'
// fixture packs both carry them.

#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kGunHitFrames = 24;
inline constexpr float kGunCancelFrom = 14.0f;
inline constexpr float kGunStrikeFrom = 4.0f;
inline constexpr float kGunStrikeTo = 12.0f;
// The strikes' lunge window (flag B0) ends here: the lunge steps the player
// 0.5 a frame while it is on, then dies away.
inline constexpr float kGunLungeTo = 2.0f;
inline constexpr int kGunAttackId = 1;
// The release's six sequences ("_0"-"_5").
inline constexpr int kGunReleaseSequences = 6;

// "pl0010_NNN.mot" members of "wp00a9.dat" with their sequences.
std::vector<fixtures::DatMember> GunMotionMembers();
// The members of "pl0010.dat" the set plays (the first string hit).
std::vector<fixtures::DatMember> GunOwnMotionMembers();

} // namespace demodata
