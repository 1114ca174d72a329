#pragma once
// The airport boss em0300 and its ship companion em0304: least forms of
// what room 0x320 reads and commands. One record (tests set it); each
// command is logged.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

struct cEm0300State {
    std::int32_t playerHoldWord = 0;
    std::int32_t closeUpWord = 0;
    std::int32_t resumedCheckpoint = -1;
    std::int32_t eventPose = 0;
    std::int32_t left = 0;
};

class em0300 {
public:
    static constexpr std::uint32_t kId = 0x20300, kEm0304 = 0x20304;

    static cEm0300State& State();
    // The fight resumed at the stored checkpoint (1-6).
    static void ResumeCheckpoint(cGameObj* boss, int checkpoint);
    static void EnterEventPose(cGameObj* boss);
    static void Leave(cGameObj* boss);
    // Where the player stands beside the boss without a platform: 83 units
    // ahead and 1 up, turned by -120 degrees for side 1 and +120 for side
    // 2, facing back to the boss (rotation (0, yaw, 0, 1)). 0 without a
    // boss.
    static int GetPlayerStandPoint(cGameObj* boss, D3DXVECTOR4* position, D3DXVECTOR4* rotation);
    // Its pose settled and its action 35 started (the partner's own
    // operation where it has one).
    static void StartAction35(cGameObj* boss);
};
