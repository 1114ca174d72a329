#pragma once
// The demo soldier's strikes in the family pack: motions 050, 051 and 060,
// each with sequences _0, _1 and _2 (the body turns to its target at flag
// 3, swings one kind-1 sphere on the hand's bone 17, plays its cue at flag
// 18 and may be cancelled at flag 4 near the end).

#include "fixtures/DatWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <span>
#include <vector>

namespace demodata {

inline constexpr int kStrikeMotions[] = {0x050, 0x051, 0x060};
inline constexpr int kStrikeSequences = 3;
inline constexpr int kStrikeFrames = 40;
inline constexpr int kStrikeBone = 17;

// The sequence every strike motion carries.
fixtures::SeqSpec StrikeSequence();
// The strike motions with that sequence as each of theirs.
std::vector<fixtures::DatMember> StrikeMembers(const fixtures::SeqSpec& seq = StrikeSequence());

} // namespace demodata
