#pragma once
// The motions of the player's own hand moves with the sequences we author
// for them: which frames of a hit strike (attack windows of kHandAttackId),
// where it may be cancelled (A4), left (A2), jumped out of (A5), where the
// specials only window (A19), the delayed-press window (B11 and B21) and
// the lunge (B0) lie, and the hits' shout. The demo motion pack and the player tests' fixture
// pack both carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The frames of the authored motions by role.
inline constexpr int kHitFrames = 24;
inline constexpr int kStanceFrames = 40;
inline constexpr int kFollowFrames = 30;
inline constexpr int kReturnFrames = 20;
inline constexpr int kWindUpFrames = 10;
// The barrage loop: its ending window (A6) near the end of each loop.
inline constexpr int kLoopFrames = 20;
inline constexpr float kLoopEndFrom = 16.0f;
inline constexpr int kRiseFrames = 50;
// The partner finisher's mash loop (played again until it ends).
inline constexpr int kMashFrames = 30;
// A hit cancels (A4, A19, A5) from this frame on.
inline constexpr float kHitCancelFrom = 12.0f;
// Follow-through and air follow-through: the delayed-press window.
inline constexpr float kDelayFrom = 4.0f;
inline constexpr float kDelayTo = 8.0f;
// Air follow-through: the end window from this frame on.
inline constexpr float kAirEndFrom = 24.0f;
// Return: the end window from this frame on.
inline constexpr float kReturnEndFrom = 10.0f;
// The attack id of every authored attack window: a blow of the strings
// (attack type 55, a cutting one, power 80).
inline constexpr int kHandAttackId = 538;
// The voice line each hit shouts at its strike (a battle line whose calm
// variant plays with no enemy near).
inline constexpr std::uint32_t kHitVoiceLine = 13;

// Appends the member "pl0010_NNN.mot" and the sequence as its "_0.seq" and
// "_1.seq".
void AddMotionWithSequences(std::vector<fixtures::DatMember>& members, int number, const fixtures::Bytes& motion,
                            const fixtures::Bytes& seq);

// "pl0010_NNN.mot" members with their "_0.seq" (and "_1.seq" where a move
// binds it).
std::vector<fixtures::DatMember> HandMotionMembers();

} // namespace demodata
