#pragma once
// The words of the gm0180 gimmick that the game camera reads. Stand-in
// until the gimmick exists: one record, whatever was last stored (tests set
// it).

#include <cstdint>

class cGameObj;

struct cGm0180Words {
    // The automatic yaw tests it for 0.
    std::int32_t state = 0;
    // Chooses between its two follow sub-modes in phase 1.
    std::int32_t subState = 0;
    // What its ride view reads: the ride object (bone 0), the two side
    // objects (bone 8) and four state words (each may be null or 0).
    cGameObj* ride = nullptr;
    cGameObj* sides[2] = {nullptr, nullptr};
    std::int32_t stateWords[4] = {0, 0, 0, 0};
};

cGm0180Words& Gm0180Words();
