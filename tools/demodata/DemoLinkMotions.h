#pragma once
// The player's halves of the enemy-linked actions on the em0000 soldiers
// in the family pack "em000e.dat": the haul (510-518), the ground
// finisher's big motions (593-596) and the other finishers (610-618),
// each as long as the soldier's paired motions, with the pair's start pose
// on bone 1024 in frame 0.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// The frames of every linked motion: those of the soldier's paired rows.
inline constexpr int kLinkMotionFrames = 40;
// The pair's start pose on bone 1024: the soldier this far ahead, turned
// round to face the player.
inline constexpr int kLinkPoseBone = 1024;
inline constexpr float kLinkPoseAhead = 1.2f;
inline constexpr float kLinkPoseTurn = 3.14159265f;
// The frame up to which the haul's closing and finishers hold flag B20
// (the finisher choice still open, the soldier not yet down).
inline constexpr float kLinkChoiceUntil = 20.0f;

// The numbers of the linked motions, in pack order.
std::vector<int> LinkMotionNumbers();
// "pl0010_NNN.mot" and "pl0010_NNN_0.seq" of each.
std::vector<fixtures::DatMember> LinkMotionMembers();

} // namespace demodata
