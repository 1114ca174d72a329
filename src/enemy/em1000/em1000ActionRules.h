#pragma once
// The numbers the action bodies of em1000 share: turn rates and limits, the
// player's bone the head looks at, the window bits of the strings.

namespace em1000Rules {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kHalfTurn = 3.1415927f;
constexpr float kSlowTurn = 0.05f;
constexpr float kTurnRate = 0.2f;
constexpr int kPlayerHeadBone = 5;
// Window A: 2 lets the decision layer break in, 4 chains the next string.
constexpr int kDecideBit = 2, kChainBit = 4;
// Window B bit 0: the dives' and the drift's push.
constexpr int kPushBit = 0;
// The recoil every attack answers.
constexpr int kRecoilAction = 40;

} // namespace em1000Rules
