#pragma once
// The mirror gate gm022b of room 0x210: least form. It stands idle until
// its three mirror pieces (gm011e) are lined up, then moves; its move and
// mode speed are kept on the object (action 1 while moving). Logged.

#include <cstdint>

class cGameObj;

class gm022b {
public:
    static constexpr std::uint32_t kId = 0x5022b;
    static constexpr std::int32_t kIdleAction = 0, kMoveAction = 1;
    static constexpr float kLineUpTolerance = 1.0f;

    static int IsIdle(const cGameObj* gate);
    // The move started toward the height offset at that speed.
    static void StartMove(cGameObj* gate, int mode, float offset, float speed);
    static void SetModeSpeed(cGameObj* gate, float speed);
    // 1 when all three pieces stand at the angle (their yaw, in degrees,
    // within the tolerance); the gate then starts its move.
    static int CheckLineUp(cGameObj* gate, cGameObj* const pieces[3], float angle);
};
