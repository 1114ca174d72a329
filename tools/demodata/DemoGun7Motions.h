#pragma once
// The player's motions of weapon codes 7 and 15: the hand pack
// ("wp00ae.dat"), the foot pack ("wp00af.dat") and the moves of the
// player's own pack ("pl0010.dat"), each a blow, a loop or a recovery
// with the windows of its kind. The demo packs and the player tests'
// fixture packs carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kGun7BlowFrames = 24;       // A25 4-6, A6 12-14, A4, A19 14 on, A2 16 on
inline constexpr float kGun7BlowWindow = 14.0f;  // A4 and A19 open
inline constexpr float kGun7BlowFollow = 12.0f;  // A6 opens (after a 10-frame hold)
inline constexpr int kGun7LoopFrames = 30;       // A6 20-22
inline constexpr float kGun7LoopWindow = 20.0f;
inline constexpr int kGun7RecoveryFrames = 20;   // A4 and A2 10 on

std::vector<fixtures::DatMember> Gun7HandMotionMembers();
std::vector<fixtures::DatMember> Gun7FootMotionMembers();
std::vector<fixtures::DatMember> Gun7OwnMotionMembers();
// The effects the moves start from the hand bank (0x30004) and the foot
// bank (0x30045).
std::vector<int> Gun7HandEffects();
std::vector<int> Gun7FootEffects();

} // namespace demodata
