#pragma once
// The player's motions of the set of codes 6 and 14 in its two packs:
// "wp00ac.dat" (the first hand form's strings and the hand form switch)
// and "wp00ad.dat" (the first foot form's string, the foot form switch
// and the firing motion of 141's code-9 version), from one row table:
// number, frames, loop, windows and the sequence count.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The authored timing the tests read.
inline constexpr int kCode6OpeningFrames = 20;
inline constexpr int kCode6ExitFrames = 4;  // A6 over the opening's last frames
inline constexpr int kCode6FireStartFrames = 8;
inline constexpr int kCode6FinisherFrames = 16;
inline constexpr int kCode6SwitchOpeningFrames = 50;
// 155-163: where the rise window of the launcher's opening starts (it
// lasts to the end), the technique-8 middle, the offered hold's loop and
// the frame its slot shots fire at.
inline constexpr float kCode6RiseFrom = 2.0f;
inline constexpr int kCode6MiddleFrames = 30;
inline constexpr int kCode6HoldLoopFrames = 24;
inline constexpr float kCode6ShotAt = 6.0f;
inline constexpr int kCode6RushLoopFrames = 12;
// 163's approach outlasts its blend to the partner (weight 0.1 + 0.025 a
// frame reaches 1 in 36 frames), so the player ends it in place.
inline constexpr int kCode6HoldApproachFrames = 40;

// "pl0010_NNN.mot" members of "wp00ac.dat" and of "wp00ad.dat" with their
// sequences.
std::vector<fixtures::DatMember> Code6HandMotionMembers();
std::vector<fixtures::DatMember> Code6FootMotionMembers();
// The rushes' motions of "pl0010.dat".
std::vector<fixtures::DatMember> Code6SharedMotionMembers();
// The effects the set's actions start from the hand bank ("wp0002") and
// the foot bank ("wp0041") beyond those of the weapons themselves.
std::vector<int> Code6HandEffects();
std::vector<int> Code6FootEffects();

} // namespace demodata
