#pragma once
// The motions of the player's own kicks with the sequences we author for
// them: the kicks strike (attack windows of attack id 1) and may be left
// from their cancel windows (A4, A5, A19), the recoveries carry the
// delayed-press window (B11, B21) and the end window (A2), the flurry
// kicks their foot-shot moment (B6), the flying kick its flight (B0), the
// stomps their press window (A6). The demo motion pack and the player
// tests' fixture pack both carry them.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kKickFrames = 24;
inline constexpr float kKickCancelFrom = 12.0f;
inline constexpr int kKickHoldFrames = 40;
inline constexpr int kKickHoldOnceFrames = 50;
inline constexpr int kKickRecoveryFrames = 20;
inline constexpr float kKickRecoveryEndFrom = 10.0f;
inline constexpr int kFlurryKickFrames = 8;
inline constexpr int kKickSpinFrames = 20;
inline constexpr int kKickLiftFrames = 20;
inline constexpr int kFlightFrames = 60;

// "pl0010_NNN.mot" members with their "_0.seq" and "_1.seq".
std::vector<fixtures::DatMember> KickMotionMembers();

} // namespace demodata
